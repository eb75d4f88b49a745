#pragma once
// Start-up, and the run of the program: script mode or the prompt loop.

#include <optional>
#include <string>

// Runs the program on the installed console: start-up, then the script named
// on the command line or the prompt loop. Returns the exit status.
int RunProgram(const std::optional<std::string>& scriptName);

// The file that keeps the prompt's history between runs of the full-screen
// program (UTF-8 name); empty, as at start, keeps none, and with `whyNone`
// the first prompt notes why.
void KeepHistoryIn(const std::string& path, const std::string& whyNone = "");

// False when the user wants no colour at all: the echo starts as after
// COLOR OFF. True at start.
void WantColors(bool wanted);

// Settings, variables and history as at start-up.
void ResetProgramState();
