/*
 * Finds word edges for cursor movement and cutting, and keeps one cut text that a later cut
 * overwrites.
 */
#include "shell/line_cuts.h"

#include "shell/line_edit.h"
#include "shell/typed_text.h"
#include "text/text_helpers.h"

namespace {

// Kept from line to line, as terminal programs keep it.
std::string lastCut;

bool IsWordCharacter(char c) { return IsAsciiLetter(c) || IsDigitOrPoint(c); }

}  // namespace

// Skips the gap first, then the word: in "PRINT AB+1", index 9 steps over the plus sign to 8 and
// then over AB to 6.
int WordStartBefore(const std::string& text, int index) {
  while (index > 0 && !IsWordCharacter(text[index - 1])) --index;
  while (index > 0 && IsWordCharacter(text[index - 1])) --index;
  return index;
}

int WordEndAfter(const std::string& text, int index) {
  const int length = static_cast<int>(text.size());
  while (index < length && !IsWordCharacter(text[index])) ++index;
  while (index < length && IsWordCharacter(text[index])) ++index;
  return index;
}

void CutText(LineEdit& edit, int from, int to) {
  if (from >= to) return;
  lastCut = edit.text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  // The shortened text is built in a copy because ReplaceText still needs the old length to blank
  // the cells left over.
  std::string rest = edit.text;
  rest.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  ReplaceText(edit, rest, from);
}

void PutBackCut(LineEdit& edit) { InsertTypedText(edit, lastCut); }

void ResetCuts() { lastCut.clear(); }
