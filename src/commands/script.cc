#include "commands/script.h"
// TODO(scripts): stub.
CommandResult RunScript(const std::string&) { return CommandResult::Handled; }
