#include "shell/line_note.h"

#include <utility>

#include "platform/console.h"
#include "shell/line_edit.h"
#include "vars/settings.h"

namespace {

struct LineNote {
  std::string pending;
  // The shown note's row, counted from the start row, which moves when the
  // window scrolls; 0 when none is shown.
  int rowBelowStart = 0;
  int length = 0;
};

LineNote note;

}  // namespace

void ShowNoteUnderLine(std::string text) { note.pending = std::move(text); }

void DrawPendingNote(LineEdit& edit) {
  if (note.pending.empty()) return;
  Console& console = TheConsole();
  int row = LastTextRow(edit) + 1;
  if (row > console.WindowRows()) {
    console.GotoXY(1, console.WindowRows());
    console.NewLine();
    --edit.startRow;
    --row;
  }
  // A full row would wrap, and on the last row scroll the window.
  std::string shown = std::exchange(note.pending, "").substr(0, LineColumns() - 1);
  int color = console.TextColor();
  console.GotoXY(1, row);
  console.SetTextColor(ColorOf(kMessageColor));
  console.Write(shown);
  console.SetTextColor(color);
  note.rowBelowStart = row - edit.startRow;
  note.length = static_cast<int>(shown.size());
}

void TakeNoteAway(const LineEdit& edit) {
  if (note.rowBelowStart == 0) return;
  Console& console = TheConsole();
  const int column = console.WhereX();
  const int row = console.WhereY();
  console.GotoXY(1, edit.startRow + note.rowBelowStart);
  console.Write(std::string(static_cast<std::size_t>(note.length), ' '));
  console.GotoXY(column, row);
  note.rowBelowStart = 0;
}

void ResetLineNote() { note = LineNote{}; }
