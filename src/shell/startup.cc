#include "shell/startup.h"

#include "commands/dispatcher.h"
#include "commands/script.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "platform/program.h"
#include "shell/history.h"
#include "shell/line_editor.h"
#include "shell/line_pipeline.h"
#include "shell/settings.h"
#include "text/number.h"
#include "text/number_token.h"
#include "text/text_helpers.h"
#include "vars/variable_store.h"
#include "version.h"

namespace {

void ShowBanner(Console& console) {
  console.ClearScreen();
  console.SetTextColor(ColorOf(kBannerColor));
  console.WriteLine(std::string("QEL Math, version ") + kVersionText);
  console.WriteLine("Written by the QEL Math team.");
  console.WriteLine("");
  console.WriteLine("Write QUIT to exit, HELP for more options.");
  console.SetWindow(1, 6, 80, 25);
}

// Reads one line at the prompt with the editor and the history, until Enter
// on a line that holds more than spaces.
std::string ReadPromptLine(Console& console) {
  console.SetTextColor(ColorOf(kPromptColor));
  console.Write("QEL> ");
  std::string currentLine;
  int startColumn = console.WhereX();
  int startRow = console.WhereY();
  int cursorOffset = 0;
  history.cursor = history.count;
  for (;;) {
    std::string keyName = EditLine(currentLine, cursorOffset, startColumn, startRow,
                                   kPromptMaxLength, ' ', kPromptAcceptMask);
    if (ApplyPromptKey(keyName, currentLine, cursorOffset)) {
      // The line break goes after the whole line, wherever the cursor stood in
      // it, so that the output never writes over a row of the typed text.
      int lastCell = startColumn - 1 + static_cast<int>(currentLine.size()) - 1;
      console.GotoXY(lastCell % 80 + 1, startRow + lastCell / 80);
      return currentLine;
    }
  }
}

// A line of standard input as the prompt's editor would have taken it.
bool ReadPlainLine(PlainConsole& console, std::string& line) {
  std::string raw;
  while (console.NextInputLine(raw)) {
    line.clear();
    for (char c : raw) {
      if (line.size() < kPromptMaxLength && IsAcceptedCharacter(static_cast<unsigned char>(c), kPromptAcceptMask)) {
        line += c;
      }
    }
    if (line.find_first_not_of(' ') != std::string::npos) return true;
  }
  return false;
}

void RunPromptLoop(Console& console) {
  auto* plain = dynamic_cast<PlainConsole*>(&console);
  for (;;) {
    std::string currentLine;
    if (plain != nullptr) {
      if (!ReadPlainLine(*plain, currentLine)) return;
    } else {
      currentLine = ReadPromptLine(console);
    }
    StoreInHistory(currentLine);
    if (plain == nullptr) console.NewLine();
    switch (DispatchCommand(currentLine)) {
      case CommandResult::Handled:
        break;
      case CommandResult::Quit:
        return;
      case CommandResult::NotACommand:
        RunLinePipeline(currentLine);
        console.NewLine();
        break;
    }
  }
}

// Waits for a key without reading it, then leaves a clean screen.
void EndScriptMode(Console& console) {
  console.WaitForKey();
  console.SetWindow(1, 1, 80, 25);
  console.SetNormalColors();
  console.ClearScreen();
}

}  // namespace

bool ApplyPromptKey(const std::string& keyName, std::string& currentLine, int& cursorOffset) {
  // Esc leaves the offset alone: the editor pulls it back into range.
  if (keyName == "\x1b") {
    currentLine.clear();
  } else if (keyName == "Up") {
    RecallPrevious(currentLine, cursorOffset);
  } else if (keyName == "Down") {
    RecallNext(currentLine, cursorOffset);
  } else if (keyName == "\r") {
    return currentLine.find_first_not_of(' ') != std::string::npos;
  }
  return false;
}

void ResetProgramState() {
  ResetSettings();
  ResetHistory();
  ClearVariables();
  SetVariable("ANS", "0");
  SetVariable("PI", MakeToken(kPi));
}

int RunProgram(const std::optional<std::string>& scriptName) {
  Console& console = TheConsole();
  if (console.IsInteractive()) ShowBanner(console);
  ResetProgramState();
  if (scriptName) {
    std::string name = scriptName->substr(0, 255);
    // A script that cannot be read leaves nothing to wait for: say so and stop.
    std::string error;
    if (TextReader script; !script.Open(name, error)) EndProgramWithReport(ScriptOpenMessage(name, error), 1);
    DispatchCommand("EXEC " + name);
    EndScriptMode(console);
    return 0;
  }
  RunPromptLoop(console);
  return 0;
}
