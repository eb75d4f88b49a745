#include "shell/line_editor.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keys.h"
#include "shell/completion.h"
#include "shell/history_search.h"
#include "shell/line_cuts.h"
#include "shell/line_edit.h"
#include "shell/line_note.h"
#include "shell/typed_text.h"
#include "vars/settings.h"

namespace {

constexpr std::uint32_t kTabBit = 1u << 11;
constexpr std::uint32_t kExtendedKeysBit = 1u << 13;

std::string KeyName(int key) { return std::string(1, static_cast<char>(key)); }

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

void InsertKey(LineEdit& edit, int key) {
  std::string refusal;
  if (!InsertTypedKey(edit, key, refusal)) ShowNoteUnderLine(refusal);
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
    case kAltBKey:
    case kCtrlLeftKey: edit.SetCursorIndex(WordStartBefore(edit.text, edit.CursorIndex())); break;
    case kAltFKey:
    case kCtrlRightKey: edit.SetCursorIndex(WordEndAfter(edit.text, edit.CursorIndex())); break;
    case kDeleteKey: DeleteAtCursor(edit); break;
    case kPasteStartKey: return TakePaste(edit) ? KeyName(kEnter) : "";
    default: break;
  }
  return "";
}

std::string HandleKey(LineEdit& edit, int key, bool afterTab) {
  switch (key) {
    case 0: return HandleExtendedKey(edit, TheConsole().ReadKey());
    case kEnter:
    case kEsc:
    case kCtrlL: return KeyName(key);
    case kTab:
      if (edit.acceptMask & kTabBit) return KeyName(key);
      CompleteName(edit, afterTab);
      return "";
    case kCtrlC: return KeyName(key);
    // The end of input, as in every terminal program; inside a line it
    // deletes, as Del does.
    case kCtrlD:
      if (edit.text.empty()) return KeyName(key);
      DeleteAtCursor(edit);
      return "";
    case kBackspace: DeleteBeforeCursor(edit); return "";
    case kCtrlA: edit.SetCursorIndex(0); return "";
    case kCtrlE: edit.cursorOffset = 0; return "";
    case kCtrlK: CutText(edit, edit.CursorIndex(), edit.Length()); return "";
    case kCtrlU: CutText(edit, 0, edit.CursorIndex()); return "";
    case kCtrlW: CutText(edit, WordStartBefore(edit.text, edit.CursorIndex()), edit.CursorIndex()); return "";
    case kCtrlY: PutBackCut(edit); return "";
    case kCtrlR: {
      int next = SearchHistory(edit);
      if (next == kEnter) return KeyName(kEnter);
      return next < 0 ? "" : HandleKey(edit, next, false);
    }
    default:
      // A control key without a meaning here is no character to refuse.
      if (key >= 32 && key != kDel) InsertKey(edit, key);
      return "";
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
  // The next line of a paste of several lines.
  if (InsertPendingPaste(edit)) return KeyName(kEnter);
  int columns = TheConsole().ScreenColumns();
  for (bool afterTab = false;;) {
    DrawPendingNote(edit);
    // Shown at the offset, where typing inserts, also on entry.
    ShowCursor(edit);
    int key = TheConsole().ReadKey();
    // A smaller terminal may have moved the text up while the key was awaited.
    edit.startRow -= TheConsole().TakeResizeShift();
    TakeNoteAway(edit);
    // At a new width the text wraps elsewhere: the whole area is drawn again.
    if (TheConsole().ScreenColumns() != columns) {
      columns = TheConsole().ScreenColumns();
      Redraw(edit, std::max(maxLength - edit.Length(), 0));
    }
    std::string keyName = HandleKey(edit, key, afterTab);
    if (!keyName.empty()) return keyName;
    afterTab = key == kTab;
  }
}

void WriteLead(const std::string& lead, int& startColumn, int& startRow) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kPromptColor));
  console.Write(lead);
  startColumn = console.WhereX();
  startRow = console.WhereY();
}

void PlaceCursorAfterLine(std::string text, int startColumn, int startRow) {
  int cursorOffset = 0;
  LineEdit edit{text, cursorOffset, startColumn, startRow, 0, ' ', 0};
  edit.SetCursorIndex(std::max(edit.Length() - 1, 0));
  ShowCursor(edit);
}

void ResetLineEditor() {
  ResetLineNote();
  ResetPaste();
  ResetCuts();
}
