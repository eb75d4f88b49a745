#pragma once
// Start-up, the prompt loop and script mode.

#include <optional>
#include <string>

// Runs the program on the installed console: start-up, then the script named
// on the command line or the prompt loop. Returns the exit status.
int RunProgram(const std::optional<std::string>& scriptName);

// Settings, variables and history as at start-up.
void ResetProgramState();
