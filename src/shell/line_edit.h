#pragma once
// The line being edited and its place in the window: what the editor's keys
// and its modes (paste, history search, completion) share.

#include <cstdint>
#include <string>

// The caller's values and the call's settings; positions are derived from
// the start position and an index into the text, so they cannot drift.
struct LineEdit {
  std::string& text;
  int& cursorOffset;
  int& startColumn;
  int& startRow;
  int maxLength;
  char fillChar;
  std::uint32_t acceptMask;

  int Length() const { return static_cast<int>(text.size()); }
  // Index of the character under the cursor, where typing inserts.
  int CursorIndex() const { return Length() + cursorOffset; }
  void SetCursorIndex(int index) { cursorOffset = index - Length(); }
};

// The columns of the window, at whose end a line wraps.
int LineColumns();

// Draws the whole text, so that every colour reflects the whole text, then
// `fillCells` blanks after it.
void Redraw(LineEdit& edit, int fillCells);

// Replaces the text and puts the cursor at `cursorIndex`, blanking what the
// old text covered beyond the new one.
void ReplaceText(LineEdit& edit, const std::string& text, int cursorIndex);

struct WindowPlace {
  int column;
  int row;
};
// Where the character at `index` stands in the window.
WindowPlace PlaceOf(const LineEdit& edit, int index);

// Moves the console cursor to the edit's cursor.
void ShowCursor(const LineEdit& edit);

// Window row of the text's last character (of the start, for an empty text).
int LastTextRow(const LineEdit& edit);
