#include "shell/typed_text.h"

#include <cstdint>
#include <deque>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "shell/line_edit.h"
#include "shell/line_note.h"
#include "text/accepted_characters.h"
#include "text/input_line.h"

namespace {

constexpr std::uint32_t kUpperCaseBit = 1u << 0;

// The keys of the paste being inserted. A paste of several lines runs them
// one by one, each in an edit of its own, so the rest has to wait here.
std::deque<int> pasted;

}  // namespace

bool InsertTypedKey(LineEdit& edit, int key, std::string& refusal) {
  std::uint32_t code = IsUnicodeKey(key) ? static_cast<std::uint32_t>(key - kUnicodeKeyBase)
                                         : Cp437ToUnicode(static_cast<unsigned char>(key));
  int c = TypedCharacter(code);
  if (c < 0 || !IsAcceptedCharacter(static_cast<unsigned char>(c), edit.acceptMask)) {
    refusal = "Character " + CharacterName(code) + " is not accepted.";
    return false;
  }
  if (edit.Length() >= edit.maxLength) {
    refusal = "The line holds at most " + std::to_string(edit.maxLength) + " characters.";
    return false;
  }
  if ((edit.acceptMask & kUpperCaseBit) && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  edit.text.insert(static_cast<std::size_t>(edit.CursorIndex()), 1, static_cast<char>(c));
  Redraw(edit, 0);
  return true;
}

void InsertTypedText(LineEdit& edit, const std::string& text) {
  std::string refusal;
  for (char c : text) {
    if (!InsertTypedKey(edit, static_cast<unsigned char>(c), refusal)) {
      ShowNoteUnderLine(refusal);
      return;
    }
  }
}

bool TakePaste(LineEdit& edit) {
  Console& console = TheConsole();
  for (;;) {
    int key = console.ReadKey();
    if (key != 0) {
      pasted.push_back(key);
    } else if (console.ReadKey() == kPasteEndKey) {
      break;
    }
    // Any other extended key inside a paste was not pasted text.
  }
  return InsertPendingPaste(edit);
}

bool InsertPendingPaste(LineEdit& edit) {
  std::string refusal;
  while (!pasted.empty()) {
    int key = pasted.front();
    pasted.pop_front();
    if (key == kEnter) return true;
    if (!InsertTypedKey(edit, key, refusal)) {
      if (!pasted.empty()) refusal += " The rest of the paste is left out.";
      pasted.clear();
      ShowNoteUnderLine(refusal);
      return false;
    }
  }
  return false;
}

void ResetPaste() { pasted.clear(); }
