#pragma once
// The command dispatcher: recognises the command words, carries them out and
// tells the caller how to go on.

#include <string>

#include "commands/command_result.h"
#include "commands/set_command.h"

// `line` as typed; the dispatcher works on its own copy. Prints the pending
// message and one empty line after it; while quiet is on, only an error, as
// an error line.
CommandResult DispatchCommand(std::string line);

// The same for a caller that has the line's upper-case form at hand.
CommandResult DispatchCommand(const std::string& line, const std::string& upper);

// A SET line taken apart before, carried out as DispatchCommand carries out
// the line.
void DispatchSetAssignment(const SetAssignment& assignment);

// The runner that the dispatcher hands a script: every line of the script
// that is no statement of its own goes through it.
inline constexpr LineRunner kDispatchRunner{DispatchCommand, DispatchSetAssignment};
