#pragma once
// Space removal and upper-casing of code page 437 text.

#include <string>

// mode 1 removes every space; a mode divisible by 2 removes leading spaces,
// one divisible by 3 trailing spaces (so 4 is the front, 6 both ends).
std::string StripSpaces(std::string text, int mode);

// a-z become A-Z; every other character stays.
std::string UpperCaseText(std::string text);
