#pragma once
// The command dispatcher: recognises the command words, carries them out and
// tells the caller how to go on.

#include <cstdint>
#include <string>

enum class CommandResult : std::uint8_t { NotACommand = 0, Handled = 1, Quit = 2 };

// The message a command leaves to be printed once at the end of the dispatch.
struct PendingMessage {
  std::string text;
  int color = 0;
};

// `line` as typed; the dispatcher works on its own copy. Prints the pending
// message and one empty line after it, unless quiet is on.
CommandResult DispatchCommand(std::string line);

// The same for a caller that has the line's upper-case form at hand.
CommandResult DispatchCommand(const std::string& line, const std::string& upper);

// The pending message in the message colour, or in the error colour.
void SetMessage(PendingMessage& pending, std::string text);
void SetError(PendingMessage& pending, std::string text);
