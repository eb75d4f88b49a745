#pragma once
// The prompt loop: a line read at the prompt, with the line editor and the
// history (or from standard input in plain mode), stored in the history,
// handed to the dispatcher, and run through the pipeline when it is no
// command.

#include <string>

#include "platform/console.h"

// Runs until QUIT, EXIT, Ctrl+D on an empty line or the end of the input.
// `historyPath` is the terminal's history file in the code page, empty for
// none; with `whyNone` the first prompt notes why there is none.
void RunPromptLoop(Console& console, const std::string& historyPath, const std::string& whyNone);

// What a key that ended an edit at the prompt does to the line: Esc empties
// it, Up and Down browse the history, other keys do nothing. True when the key
// is Enter and the line holds more than spaces, which ends the edit.
bool ApplyPromptKey(const std::string& keyName, std::string& currentLine, int& cursorOffset);

// Work that Ctrl+C stopped has unwound to the prompt: says so once, on a row
// of its own. True when it had.
bool ReportInterrupt(Console& console);
