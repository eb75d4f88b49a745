#pragma once
// The lines every part prints the same way.

#include <string>

// `message` on a line of its own in the error colour.
void PrintError(const std::string& message);

// `hint` on a line of its own in the message colour, aside from the answers
// (Console::WriteAside). Hints never fail a run.
void PrintHint(const std::string& hint);

// From now on every error line fails the run (FailRun): lines given with
// -e, whose status a shell tests.
void FailRunOnErrorLines();
