#pragma once
// Scripts: EXEC runs a file of command lines and expressions.

#include <string>

#include "commands/command_result.h"

// `fileName` keeps the case in which it was typed; `runner` runs every line
// that is no script statement. Returns Handled, or Quit when the script ended
// with QUIT or EXIT. A Ctrl+C stops it, with its file closed, and leaves the
// report to the prompt.
CommandResult RunScript(const std::string& fileName, LineRunner runner);

// Reads the line that takes the place of an INPUT$. The console reads it
// until a reader is given (the shell gives its line editor).
using InputLineReader = std::string (*)();
void SetInputLineReader(InputLineReader reader);

// The message for a script file that cannot be opened.
std::string ScriptOpenMessage(const std::string& fileName, const std::string& systemError);
