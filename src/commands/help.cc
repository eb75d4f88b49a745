#include "commands/help.h"
// TODO(commands): stub.
void ShowHelp(const std::string&) {}
