#pragma once
// The help screens.

#include <string>

// `argument` is the normalised text after "HELP", leading spaces removed.
void ShowHelp(const std::string& argument);
