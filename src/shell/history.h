#pragma once
// The lines entered at the prompt: 99 stored lines and the edit slot.

#include <deque>
#include <map>
#include <string>

inline constexpr int kHistoryLines = 99;

struct History {
  // 1 to 100 are used. A deque, so that dropping the oldest line when the
  // history is full moves no other line.
  std::deque<std::string> slots = std::deque<std::string>(kHistoryLines + 2);
  int count = 1;   // the edit slot
  int cursor = 1;  // the slot shown while browsing
  // Stored lines changed while browsing, by slot: they show changed until
  // a line is entered, and the stored lines stay as they were.
  std::map<int, std::string> edits;
};

extern History history;

void ResetHistory();

// Stores an entered line in the edit slot and opens the next one; when full,
// the oldest line is dropped. The changes made while browsing are dropped.
// A line equal to the last one stored is not stored again.
void StoreInHistory(const std::string& line);

// "Up" and "Down" while editing: `currentLine` becomes the recalled line,
// with the changes made to it since the last line was entered.
void RecallPrevious(std::string& currentLine, int& cursorOffset);
void RecallNext(std::string& currentLine, int& cursorOffset);
