#include "shell/startup.h"

#include <string>

#include "commands/dispatcher.h"
#include "commands/script.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"
#include "shell/history.h"
#include "shell/line_editor.h"
#include "shell/prompt_loop.h"
#include "shell/script_input.h"
#include "text/number.h"
#include "text/number_token.h"
#include "vars/settings.h"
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
  console.SetWindow(1, 6, console.ScreenColumns(), console.ScreenRows());
}

std::string historyFile;  // UTF-8; empty when no history is kept
std::string historyWhyNone;
bool colorsWanted = true;

// The history file's name in the program's code page; a name the code page
// cannot hold would name another file, so then no history is kept.
std::string HistoryPathInCodePage() {
  std::string inCodePage = Utf8ToCp437(historyFile);
  return Cp437ToUtf8(inCodePage) == historyFile ? inCodePage : "";
}

// Says that the program waits for a key, waits without reading it, and
// takes the note away again: the script's output stays on the screen, as
// QUIT leaves the prompt's.
void EndScriptMode(Console& console) {
  if (!console.IsInteractive()) return;
  if (console.WhereX() > 1) console.NewLine();
  console.SetTextColor(ColorOf(kMessageColor));
  console.Write("- The script has ended: press a key to leave -");
  console.WaitForKey();
  console.DeleteLine();
  console.GotoXY(1, console.WhereY());
}

}  // namespace

void KeepHistoryIn(const std::string& path, const std::string& whyNone) {
  historyFile = path;
  historyWhyNone = whyNone;
}

void WantColors(bool wanted) { colorsWanted = wanted; }

void ResetProgramState() {
  ResetRunStatus();
  ResetSettings();
  ResetHistory();
  ResetLineEditor();
  ClearVariables();
  SetVariable("ANS", "0");
  SetVariable("PI", MakeToken(kPi));
}

int RunProgram(const std::optional<std::string>& scriptName) {
  Console& console = TheConsole();
  if (console.IsInteractive()) ShowBanner(console);
  ResetProgramState();
  SetInputLineReader(ReadScriptInput);
  // NO_COLOR asks for no colour at all, the echo's included.
  if (console.IsInteractive() && !colorsWanted) settings.exprColors = false;
  if (scriptName) {
    std::string name = scriptName->substr(0, 255);
    // A script that cannot be read leaves nothing to wait for: say so and stop.
    std::string error;
    if (TextReader script; !script.Open(name, error)) EndProgramWithReport(ScriptOpenMessage(name, error), 1);
    DispatchCommand("EXEC " + name);
    ReportInterrupt(console);
    EndScriptMode(console);
    return RunStatus();
  }
  RunPromptLoop(console, HistoryPathInCodePage(), historyWhyNone);
  return RunStatus();
}
