#include "commands/set_command.h"
// TODO(commands): stub.
void RunSetCommand(const std::string&, PendingMessage&) {}
