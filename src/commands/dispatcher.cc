#include "commands/dispatcher.h"
// TODO(commands): stub.
#include "text/text_helpers.h"
CommandResult DispatchCommand(std::string line) {
  line = StripSpaces(UpperCaseText(line), 6);
  if (line == "QUIT" || line == "EXIT") return CommandResult::Quit;
  return CommandResult::NotACommand;
}
