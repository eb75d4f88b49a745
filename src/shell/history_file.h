#pragma once
// The history kept between runs: the stored lines of the prompt, oldest
// first, one a line in a UTF-8 text file that programs sharing it merge
// into. Each line stands after a line "#" and the time it was entered, in
// milliseconds since 1970; a line without one (as older versions wrote it)
// counts as older than every line with one. The time lines hold a character
// the prompt refuses, so that a reader that takes only such lines skips them.

#include <cstdint>
#include <string>
#include <vector>

struct HistoryEntry {
  std::int64_t enteredMs = 0;  // 0: not known
  std::string line;            // code page 437
};

// Stores the lines of the file in the history, as if they had been entered;
// lines the prompt could not have taken are left out. A missing file is an
// empty history. False, with the reason in `error`, when the file cannot be read.
bool LoadHistory(const std::string& path, std::string& error);

// Adds the entries to the file, making its folder when it is missing. The
// file is read again under a lock and takes the newest lines of what it held
// and the entries, in the order they were entered, a line equal to the one
// before it once; a new file replaces it with one rename. Links named as the
// file are not followed. False, with the reason in `error`, when that fails.
bool SaveHistory(const std::string& path, const std::vector<HistoryEntry>& added, std::string& error);
