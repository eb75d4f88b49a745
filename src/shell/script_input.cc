#include "shell/script_input.h"

#include <cstdint>

#include "platform/console.h"
#include "shell/line_editor.h"
#include "vars/settings.h"

namespace {

// Every character class, and the extended keys: a script may ask for a
// label, a file name or a word, not only for an expression.
constexpr std::uint32_t kInputAcceptMask = kPromptAcceptMask | 1u << 9 | 1u << 10;

constexpr char kMark[] = "? ";

}  // namespace

std::string ReadScriptInput() {
  Console& console = TheConsole();
  if (!console.IsInteractive()) return console.ReadLine();
  const int color = console.TextColor();
  // Scripts run quietly, but the line being typed has to show.
  QuietScope loud(false);
  int startColumn = 0;
  int startRow = 0;
  WriteLead(kMark, startColumn, startRow);
  std::string line;
  int cursorOffset = 0;
  for (std::string key; key != "\r";) {
    key = EditLine(line, cursorOffset, startColumn, startRow, kPromptMaxLength, ' ', kInputAcceptMask);
    // The console has recorded the Ctrl+C: the script stops with it.
    if (key == "\x03") break;
    if (key == "\x1b") line.clear();
    if (key == "\x0c") {
      console.ClearWindow();
      WriteLead(kMark, startColumn, startRow);
    }
  }
  PlaceCursorAfterLine(line, startColumn, startRow);
  console.NewLine();
  console.SetTextColor(color);
  return line;
}
