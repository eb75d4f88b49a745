#include "output/echo.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "output/output_record.h"
#include "platform/console.h"
#include "vars/settings.h"

namespace {

// Both parentheses of a pair get the colour of the group's depth; a
// negative depth (an unmatched ")") keeps the colour it had.
int ParenthesisColor(int depth, int color) {
  switch (depth % 3) {
    case 0: return kCyan;
    case 1: return kGreen;
    case 2: return kBrown;
    default: return color;
  }
}

// The colour of one character; it updates the counts on the way.
int CharacterColor(char c, std::int16_t& closeCount, std::int16_t& openCount) {
  int color = kLightGrey;
  switch (c) {
    case '(':
      ++openCount;
      color = ParenthesisColor(openCount - closeCount, color);
      break;
    case ')':
      color = ParenthesisColor(openCount - closeCount, color);
      ++closeCount;
      break;
    case '*':
    case '+':
    case '-':
    case '/':
    case '^':
    case '!': color = kMagenta; break;
    case '|': color = kLightBlue; break;
    default: break;
  }
  if (openCount < closeCount) color = kRed;
  return color;
}

// The colour of the last character of a text that is not empty, with the
// counts left as the character by character walk leaves them; only the
// counts of parentheses before that character decide it.
int LastCharacterColor(const std::string& text, std::int16_t& closeCount, std::int16_t& openCount) {
  const std::string_view before = std::string_view(text).substr(0, text.size() - 1);
  // The counts wrap as the walk's increments of them do.
  openCount = static_cast<std::int16_t>(std::count(before.begin(), before.end(), '('));
  closeCount = static_cast<std::int16_t>(std::count(before.begin(), before.end(), ')'));
  return CharacterColor(text.back(), closeCount, openCount);
}

constexpr std::size_t kNoteGap = 2;
constexpr std::size_t kNoteIndent = 4;

// The note cut into rows of at most `width` characters, at spaces where it
// has them.
std::vector<std::string_view> NoteRows(std::string_view note, std::size_t width) {
  std::vector<std::string_view> rows;
  while (note.size() > width) {
    std::size_t cut = note.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    rows.push_back(note.substr(0, cut));
    note.remove_prefix(cut);
    if (note.starts_with(' ')) note.remove_prefix(1);
  }
  rows.push_back(note);
  return rows;
}

void WriteNote(const std::string& note) {
  Console& console = TheConsole();
  if (!console.IsInteractive()) {
    console.Write(kPlainNoteMark + note);
    return;
  }
  const int color = console.TextColor();
  console.SetTextColor(ColorOf(kMessageColor));
  // A row written to its last column would wrap before the line break.
  const auto columns = static_cast<std::size_t>(console.ScreenColumns()) - 1;
  const auto used = static_cast<std::size_t>(console.WhereX() - 1);
  if (used + kNoteGap + note.size() <= columns) {
    console.Write(std::string(kNoteGap, ' ') + note);
  } else {
    const std::string indent(kNoteIndent, ' ');
    for (std::string_view row : NoteRows(note, columns - kNoteIndent)) {
      console.NewLine();
      console.Write(indent + std::string(row));
    }
  }
  // The echo that follows starts from the colour it would have had.
  console.SetTextColor(color);
}

}  // namespace

void EchoExpression(const std::string& text, std::int16_t& closeCount, std::int16_t& openCount) {
  if (settings.quiet) return;
  Console& console = TheConsole();
  if (!settings.exprColors) {
    console.Write(text);
    return;
  }
  openCount = 0;
  closeCount = 0;
  int runColor = console.TextColor();
  // The plain console, the only one that is not interactive, shows no
  // colour: the text goes out in one write, and the console is left in the
  // colour the runs would have left it in.
  if (!console.IsInteractive()) {
    if (text.empty()) return;
    runColor = LastCharacterColor(text, closeCount, openCount);
    if (runColor != console.TextColor()) console.SetTextColor(runColor);
    console.Write(text);
    return;
  }
  // Runs of one colour go out in one write.
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int color = CharacterColor(text[i], closeCount, openCount);
    if (color != runColor) {
      if (i > runStart) console.Write(text.substr(runStart, i - runStart));
      runStart = i;
      console.SetTextColor(color);
      runColor = color;
    }
  }
  if (text.size() > runStart) console.Write(text.substr(runStart));
}

void EchoLine(const std::string& text, std::int16_t& closeCount, std::int16_t& openCount) {
  if (settings.quiet) return;
  EchoExpression(text, closeCount, openCount);
  TheConsole().NewLine();
}

void EchoLine(const std::string& text) {
  std::int16_t closeCount = 0;
  std::int16_t openCount = 0;
  EchoLine(text, closeCount, openCount);
}

void EchoStep(const std::string& text, const std::string& note) {
  if (settings.quiet) return;
  std::int16_t closeCount = 0;
  std::int16_t openCount = 0;
  EchoExpression(text, closeCount, openCount);
  if (!note.empty()) WriteNote(note);
  TheConsole().NewLine();
}
