#pragma once
// What a command hands back to the dispatcher: how to go on, and the message
// it leaves to be printed once at the end of the dispatch.

#include <cstdint>
#include <string>

enum class CommandResult : std::uint8_t { NotACommand = 0, Handled = 1, Quit = 2 };

struct PendingMessage {
  std::string text;
  int color = 0;
  // Shown as an error line, in the error colour; a status line that only
  // stands in the error colour is none.
  bool isError = false;
};

struct SetAssignment;

// How a command runs lines of its own (a script's lines): the dispatcher's
// entries for a line, given as written and in upper case, and for a SET line
// that was taken apart before.
struct LineRunner {
  CommandResult (*line)(const std::string& line, const std::string& upper);
  void (*assignment)(const SetAssignment& assignment);
};

// The pending message in the message colour, or an error; an error that
// only says that Ctrl+C stopped the work is dropped.
void SetMessage(PendingMessage& pending, std::string text);
void SetError(PendingMessage& pending, std::string text);
