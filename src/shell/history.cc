#include "shell/history.h"

#include <utility>

History history;

void ResetHistory() { history = History{}; }

void StoreInHistory(const std::string& line) {
  history.slots[history.count] = line;
  if (history.count < 100) {
    ++history.count;
    return;
  }
  for (int slot = 2; slot <= 100; ++slot) history.slots[slot - 1] = std::move(history.slots[slot]);
  history.slots[100].clear();
}

void RecallPrevious(std::string& currentLine, int& cursorOffset) {
  // The edit slot keeps what was typed before browsing began.
  if (history.cursor == history.count) history.slots[history.count] = currentLine;
  if (history.cursor > 1) --history.cursor;
  currentLine = history.slots[history.cursor];
  cursorOffset = 0;
}

void RecallNext(std::string& currentLine, int& cursorOffset) {
  if (history.count <= history.cursor) return;
  ++history.cursor;
  currentLine = history.slots[history.cursor];
  cursorOffset = 0;
}
