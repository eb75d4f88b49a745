#pragma once
// The help screens.

#include <string>

// `argument` is the normalised text after "HELP", leading spaces removed:
// "FUNCTIONS" lists the functions, "KEYS" the keys of the line editor,
// "FIRST" the first steps, anything else the commands. Prints directly, so also while quiet is on.
void ShowHelp(const std::string& argument);
