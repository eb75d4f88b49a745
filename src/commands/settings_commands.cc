#include "commands/settings_commands.h"
// TODO(commands): stub.
bool RunSettingsCommand(const std::string&, const std::string&, PendingMessage&) { return false; }
bool ReadNumberArgument(const std::string&, int&) { return false; }
