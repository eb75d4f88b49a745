/*
 * Runs its own key loop that searches the stored lines and puts each hit straight into the edited
 * line. FindInHistory walks the slots downward, and Look records the hit and moves the cursor onto
 * the match. The slot of the last hit decides where the next search begins, and a failed search
 * leaves it unchanged.
 */
#include "shell/history_search.h"

#include "platform/console.h"
#include "platform/keys.h"
#include "shell/history.h"
#include "shell/line_edit.h"
#include "shell/line_note.h"
#include "text/text_helpers.h"

namespace {

struct Search {
  std::string needle;
  int slot = 0;  // of the line shown, 0 while none is
  bool failing = false;
};

// Looks from slot `before` down; the line shown stays when no line holds
// the text.
void Look(LineEdit& edit, Search& search, int before) {
  int slot = FindInHistory(search.needle, before);
  search.failing = slot == 0;
  if (search.failing) return;
  search.slot = slot;
  const std::string& line = history.slots[slot];
  // FindInHistory made the same comparison on this slot, so the text is found here.
  std::size_t at = UpperCaseText(line).find(UpperCaseText(search.needle));
  ReplaceText(edit, line, static_cast<int>(at));
}

std::string SearchNote(const Search& search) {
  std::string note = "Reverse search: " + search.needle;
  return search.failing ? note + " (not found)" : note;
}

}  // namespace

int FindInHistory(const std::string& needle, int before) {
  const std::string upper = UpperCaseText(needle);
  for (int slot = before - 1; slot >= 1; --slot) {
    if (UpperCaseText(history.slots[slot]).find(upper) != std::string::npos) return slot;
  }
  return 0;
}

int SearchHistory(LineEdit& edit) {
  const std::string original = edit.text;
  // Kept as an index because the offset counts from the end of a text that each hit replaces.
  const int originalIndex = edit.CursorIndex();
  Console& console = TheConsole();
  Search search;
  for (;;) {
    ShowNoteUnderLine(SearchNote(search));
    DrawPendingNote(edit);
    ShowCursor(edit);
    int key = console.ReadKey();
    TakeNoteAway(edit);
    if (key == kCtrlR) {
      // The bound is exclusive: with slot 7 shown the search goes on at 6, and with none shown it
      // begins at the newest stored line.
      if (!search.needle.empty()) Look(edit, search, search.slot == 0 ? history.count : search.slot);
    } else if (key == kBackspace) {
      if (!search.needle.empty()) search.needle.pop_back();
      search.failing = false;
      // A shorter text may match newer lines, so the search starts over from the newest. Once the
      // text is empty, the line shown stays.
      if (!search.needle.empty()) Look(edit, search, history.count);
    } else if (key == kEsc || key == kCtrlG) {
      ReplaceText(edit, original, originalIndex);
      return -1;
    } else if (key >= 32 && key < 256 && key != kDel) {
      search.needle += static_cast<char>(key);
      // The line shown may hold the longer text as well.
      Look(edit, search, search.slot == 0 ? history.count : search.slot + 1);
    } else {
      return key;
    }
  }
}
