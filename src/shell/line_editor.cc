#include "shell/line_editor.h"

#include <algorithm>
#include <string_view>

#include "output/echo.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/program.h"

namespace {

constexpr int kCtrlC = 3;
constexpr int kCtrlD = 4;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

constexpr std::uint32_t kUpperCaseBit = 1u << 0;
constexpr std::uint32_t kTabBit = 1u << 11;
constexpr std::uint32_t kExtendedKeysBit = 1u << 13;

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
};

// Writing onward from the last row of the window scrolls it; the text moves
// up with it, so its start has to follow.
void FollowScroll(LineEdit& edit, int cellsWritten) {
  int rowAfter = edit.startRow + (edit.startColumn - 1 + cellsWritten) / TheConsole().ScreenColumns();
  int windowRows = TheConsole().WindowRows();
  if (rowAfter > windowRows) edit.startRow -= rowAfter - windowRows;
}

// Draws the whole text, so that every colour reflects the whole text, then
// `fillCells` blanks after it.
void Redraw(LineEdit& edit, int fillCells) {
  Console& console = TheConsole();
  console.GotoXY(edit.startColumn, edit.startRow);
  std::int16_t closeCount = 0;
  std::int16_t openCount = 0;
  EchoExpression(edit.text, closeCount, openCount);
  console.Write(std::string(static_cast<std::size_t>(fillCells), edit.fillChar));
  FollowScroll(edit, edit.Length() + fillCells);
}

void ShowCursor(const LineEdit& edit) {
  int cell = edit.startColumn - 1 + edit.CursorIndex();
  int columns = TheConsole().ScreenColumns();
  TheConsole().GotoXY(cell % columns + 1, edit.startRow + cell / columns);
}

void InsertCharacter(LineEdit& edit, unsigned char c) {
  if (edit.Length() >= edit.maxLength || !IsAcceptedCharacter(c, edit.acceptMask)) return;
  if ((edit.acceptMask & kUpperCaseBit) && c >= 'a' && c <= 'z')
    c = static_cast<unsigned char>(c - 'a' + 'A');
  edit.text.insert(static_cast<std::size_t>(edit.CursorIndex()), 1, static_cast<char>(c));
  Redraw(edit, 0);
}

// The cursor keeps its distance from the end, so it lands one cell left.
void DeleteBeforeCursor(LineEdit& edit) {
  if (edit.CursorIndex() == 0) return;
  edit.text.erase(static_cast<std::size_t>(edit.CursorIndex() - 1), 1);
  Redraw(edit, 1);
}

// The cursor stays on its cell, which now shows the next character.
void DeleteAtCursor(LineEdit& edit) {
  if (edit.cursorOffset == 0) return;
  edit.text.erase(static_cast<std::size_t>(edit.CursorIndex()), 1);
  ++edit.cursorOffset;
  Redraw(edit, 1);
}

// Returns the key's name when it ends the edit, empty when editing goes on.
std::string HandleExtendedKey(LineEdit& edit, int scanCode) {
  if (!(edit.acceptMask & kExtendedKeysBit)) return "";
  if (scanCode >= kF2Key && scanCode <= kF10Key) return "F" + std::to_string(scanCode - kF2Key + 2);
  switch (scanCode) {
    case kUpKey: return "Up";
    case kDownKey: return "Down";
    case kInsertKey: return "Ins";
    case kHomeKey: edit.cursorOffset = -edit.Length(); break;
    case kEndKey: edit.cursorOffset = 0; break;
    case kLeftKey:
      if (edit.CursorIndex() > 0) --edit.cursorOffset;
      break;
    case kRightKey:
      if (edit.cursorOffset < 0) ++edit.cursorOffset;
      break;
    case kDeleteKey: DeleteAtCursor(edit); break;
    default: break;
  }
  return "";
}

std::string HandleKey(LineEdit& edit, int key) {
  switch (key) {
    case 0: return HandleExtendedKey(edit, TheConsole().ReadKey());
    case kEnter:
    case kEsc: return std::string(1, static_cast<char>(key));
    case kTab: return (edit.acceptMask & kTabBit) ? "\t" : "";
    case kCtrlC: EndProgram(0);
    // The end of input, as in every terminal program; inside a line it does nothing.
    case kCtrlD: return edit.text.empty() ? std::string(1, static_cast<char>(kCtrlD)) : "";
    case kBackspace: DeleteBeforeCursor(edit); return "";
    default: InsertCharacter(edit, static_cast<unsigned char>(key)); return "";
  }
}

}  // namespace

std::string EditLine(std::string& text, int& cursorOffset, int& startColumn, int& startRow, int maxLength,
                     char fillChar, std::uint32_t acceptMask) {
  TheConsole().SetTextColor(kLightGrey);
  startColumn = std::max(startColumn, 1);
  startRow = std::max(startRow, 1);
  LineEdit edit{text, cursorOffset, startColumn, startRow, maxLength, fillChar, acceptMask};
  cursorOffset = std::clamp(cursorOffset, -edit.Length(), 0);
  Redraw(edit, std::max(maxLength - edit.Length(), 0));
  for (int columns = TheConsole().ScreenColumns();;) {
    // Shown at the offset, where typing inserts, also on entry.
    ShowCursor(edit);
    int key = TheConsole().ReadKey();
    // A smaller terminal may have moved the text up while the key was awaited.
    edit.startRow -= TheConsole().TakeResizeShift();
    // At a new width the text wraps elsewhere: the whole area is drawn again.
    if (TheConsole().ScreenColumns() != columns) {
      columns = TheConsole().ScreenColumns();
      Redraw(edit, std::max(maxLength - edit.Length(), 0));
    }
    std::string keyName = HandleKey(edit, key);
    if (!keyName.empty()) return keyName;
  }
}
