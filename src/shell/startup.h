#pragma once
// Start-up, the prompt loop and script mode.

#include <optional>
#include <string>

// Runs the program on the installed console: start-up, then the script named
// on the command line or the prompt loop. Returns the exit status.
int RunProgram(const std::optional<std::string>& scriptName);

// What a key that ended an edit at the prompt does to the line: Esc empties
// it, Up and Down browse the history, other keys do nothing. True when the key
// is Enter and the line holds more than spaces, which ends the edit.
bool ApplyPromptKey(const std::string& keyName, std::string& currentLine, int& cursorOffset);

// The file that keeps the prompt's history between runs of the full-screen
// program (UTF-8 name); empty, as at start, keeps none, and with `whyNone`
// the first prompt notes why.
void KeepHistoryIn(const std::string& path, const std::string& whyNone = "");

// False when the user wants no colour at all: the echo starts as after
// COLOR OFF. True at start.
void WantColors(bool wanted);

// Settings, variables and history as at start-up.
void ResetProgramState();
