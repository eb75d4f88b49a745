#include "shell/history.h"

History history;

void ResetHistory() { history = History{}; }

void StoreInHistory(const std::string& line) {
  if (history.count > 1 && history.slots[history.count - 1] == line) return;
  history.slots[history.count] = line;
  if (history.count <= kHistoryLines) {
    ++history.count;
    return;
  }
  history.slots.erase(history.slots.begin() + 1);
  history.slots.emplace_back();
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
