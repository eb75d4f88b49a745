/*
 * Draws the edited line and converts between text indexes and window cells. Redraw writes the text
 * and its blanks from the start position, then lets FollowScroll correct startRow, which is the
 * caller's own variable. PlaceOf relies on that corrected row, so positions are worked out after
 * drawing.
 */
#include "shell/line_edit.h"

#include <algorithm>

#include "output/echo.h"
#include "platform/console.h"

namespace {

// Writing onward from the last row of the window scrolls it; the text moves
// up with it, so its start has to follow.
void FollowScroll(LineEdit& edit, int cellsWritten) {
  // With 80 columns, 76 cells from column 5 of row 25 end at row 26; in a window of 25 rows the
  // start moves up to 24.
  int rowAfter = edit.startRow + (edit.startColumn - 1 + cellsWritten) / LineColumns();
  int windowRows = TheConsole().WindowRows();
  if (rowAfter > windowRows) edit.startRow -= rowAfter - windowRows;
}

}  // namespace

int LineColumns() { return TheConsole().ScreenColumns(); }

void Redraw(LineEdit& edit, int fillCells) {
  Console& console = TheConsole();
  console.GotoXY(edit.startColumn, edit.startRow);
  std::int16_t closeCount = 0;
  std::int16_t openCount = 0;
  EchoExpression(edit.text, closeCount, openCount);
  console.Write(std::string(static_cast<std::size_t>(fillCells), edit.fillChar));
  FollowScroll(edit, edit.Length() + fillCells);
}

void ReplaceText(LineEdit& edit, const std::string& text, int cursorIndex) {
  // Measured before the text is replaced: going from 10 characters to 7 leaves 3 cells to blank.
  int uncovered = std::max(edit.Length() - static_cast<int>(text.size()), 0);
  edit.text = text;
  edit.SetCursorIndex(cursorIndex);
  Redraw(edit, uncovered);
}

WindowPlace PlaceOf(const LineEdit& edit, int index) {
  int cell = edit.startColumn - 1 + index;
  return {cell % LineColumns() + 1, edit.startRow + cell / LineColumns()};
}

void ShowCursor(const LineEdit& edit) {
  WindowPlace cursor = PlaceOf(edit, edit.CursorIndex());
  TheConsole().GotoXY(cursor.column, cursor.row);
}

int LastTextRow(const LineEdit& edit) { return PlaceOf(edit, std::max(edit.Length() - 1, 0)).row; }
