/*
 * Keeps entered lines in slots 1 to count - 1 and the unfinished line in slot count, with a cursor
 * that walks over them. A recall first files the shown text under the cursor's slot, then moves
 * the cursor and shows the slot it reaches. StoreInHistory drops the changed copies and leaves the
 * cursor alone.
 */
#include "shell/history.h"

History history;

void ResetHistory() { history = History{}; }

void StoreInHistory(const std::string& line) {
  history.edits.clear();
  if (history.count > 1 && history.slots[history.count - 1] == line) return;
  history.slots[history.count] = line;
  if (history.count <= kHistoryLines) {
    ++history.count;
    return;
  }
  // Here count is 100 and the line sits in slot 100. Dropping slot 1 moves it to 99, and the slot
  // added at the end becomes the edit slot.
  history.slots.erase(history.slots.begin() + 1);
  history.slots.emplace_back();
}

namespace {

// The edit slot keeps what was typed before browsing began; a stored line
// keeps its changes beside it.
void KeepShownLine(const std::string& currentLine) {
  if (history.cursor == history.count) {
    history.slots[history.count] = currentLine;
  } else if (currentLine != history.slots[history.cursor]) {
    history.edits[history.cursor] = currentLine;
  } else {
    history.edits.erase(history.cursor);
  }
}

void ShowSlot(std::string& currentLine, int& cursorOffset) {
  auto edited = history.edits.find(history.cursor);
  currentLine = edited != history.edits.end() ? edited->second : history.slots[history.cursor];
  cursorOffset = 0;
}

}  // namespace

void RecallPrevious(std::string& currentLine, int& cursorOffset) {
  KeepShownLine(currentLine);
  if (history.cursor > 1) --history.cursor;
  ShowSlot(currentLine, cursorOffset);
}

void RecallNext(std::string& currentLine, int& cursorOffset) {
  if (history.count <= history.cursor) return;
  KeepShownLine(currentLine);
  ++history.cursor;
  ShowSlot(currentLine, cursorOffset);
}
