#pragma once
// The history kept between runs: the stored lines of the prompt, oldest
// first, one a line in a UTF-8 text file.

#include <string>

// Stores the lines of the file in the history, as if they had been entered;
// lines the prompt could not have taken are left out. A missing file is an
// empty history. False, with the reason in `error`, when the file cannot be read.
bool LoadHistory(const std::string& path, std::string& error);

// Writes the stored lines to the file, making its folder when it is missing.
// False, with the reason in `error`, when that fails.
bool SaveHistory(const std::string& path, std::string& error);
