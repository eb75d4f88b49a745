#include "shell/startup.h"

#include <utility>

#include "commands/dispatcher.h"
#include "commands/script.h"
#include "output/hints.h"
#include "output/messages.h"
#include "output/step_printer.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"
#include "shell/history.h"
#include "shell/history_file.h"
#include "shell/line_editor.h"
#include "shell/script_input.h"
#include "shell/typed_text.h"
#include "text/input_line.h"
#include "text/number.h"
#include "text/number_token.h"
#include "text/text_helpers.h"
#include "vars/settings.h"
#include "vars/variable_store.h"
#include "version.h"

namespace {

constexpr char kPrompt[] = "QEL> ";

void ShowBanner(Console& console) {
  console.ClearScreen();
  console.SetTextColor(ColorOf(kBannerColor));
  console.WriteLine(std::string("QEL Math, version ") + kVersionText);
  console.WriteLine("Written by the QEL Math team.");
  console.WriteLine("");
  console.WriteLine("Write QUIT to exit, HELP for more options.");
  console.SetWindow(1, 6, console.ScreenColumns(), console.ScreenRows());
}

// The history file of the terminal: read at start, and every entered line
// is added to it. A file that fails is noted once; the lines it did not take
// go with the next save that works.
struct KeptHistory {
  std::string path;     // empty: nothing is kept
  std::string whyNone;  // why not, when a file was wanted
  std::vector<HistoryEntry> unsaved;
  bool noted = false;

  void Note(Console& console, const std::string& what, const std::string& error) {
    if (noted) return;
    noted = true;
    console.SetTextColor(ColorOf(kMessageColor));
    console.WriteLine("Note: the history file " + (path.empty() ? "" : path + " ") + "cannot be " + what +
                      " (" + error + ").");
  }
  void Load(Console& console) {
    std::string error;
    if (path.empty()) {
      if (!whyNone.empty()) Note(console, "kept", whyNone);
    } else if (!LoadHistory(path, error)) {
      Note(console, "read", error);
    }
  }
  void Add(Console& console, const std::string& line) {
    if (path.empty()) return;
    unsaved.push_back({WallClockMilliseconds(), line});
    if (unsaved.size() > kHistoryLines) unsaved.erase(unsaved.begin());
    std::string error;
    if (SaveHistory(path, unsaved, error)) {
      unsaved.clear();
    } else {
      Note(console, "written", error);
    }
  }
};

std::string historyFile;  // UTF-8; empty when no history is kept
std::string historyWhyNone;
bool colorsWanted = true;

// The history file's name in the program's code page; a name the code page
// cannot hold would name another file, so then no history is kept.
std::string HistoryPathInCodePage() {
  std::string inCodePage = Utf8ToCp437(historyFile);
  return Cp437ToUtf8(inCodePage) == historyFile ? inCodePage : "";
}

// Reads one line at the prompt with the editor and the history, until Enter
// on a line that holds more than spaces; false for Ctrl+D on an empty line.
bool ReadPromptLine(Console& console, std::string& currentLine) {
  int startColumn = 0;
  int startRow = 0;
  WriteLead(kPrompt, startColumn, startRow);
  currentLine.clear();
  int cursorOffset = 0;
  history.cursor = history.count;
  for (;;) {
    std::string keyName =
        EditLine(currentLine, cursorOffset, startColumn, startRow, kPromptMaxLength, ' ', kPromptAcceptMask);
    if (keyName == "\x04") return false;
    if (keyName == "\x03") EndProgram(0);
    // Ctrl+L clears the window as CLS does; the line goes on where it was.
    if (keyName == "\x0c") {
      console.ClearWindow();
      WriteLead(kPrompt, startColumn, startRow);
    }
    if (ApplyPromptKey(keyName, currentLine, cursorOffset)) {
      PlaceCursorAfterLine(currentLine, startColumn, startRow);
      return true;
    }
  }
}

// The next line of standard input that holds more than spaces, taken as the
// prompt would take it when typed; a line it cannot take is reported instead.
bool ReadPlainLine(Console& console, std::string& line) {
  std::string utf8;
  std::string error;
  for (std::size_t characters = 0; console.NextInputLine(utf8, characters);) {
    if (!CheckLineLength(characters, kPromptMaxLength, "characters", error) ||
        !TakeInputLine(utf8, InputCharacters::kPrompt, line, error)) {
      PrintError(error);
      console.NewLine();
    } else if (line.find_first_not_of(' ') != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Work that Ctrl+C stopped has unwound to the prompt: says so once, on a row
// of its own. True when it had.
bool ReportInterrupt(Console& console) {
  if (!console.TakeInterrupt()) return false;
  // The rest of a pasted block was meant for the work that stopped.
  ResetPaste();
  if (console.WhereX() > 1) console.NewLine();
  PrintError(kInterruptedMessage);
  return true;
}

void RunPromptLoop(Console& console) {
  const bool plain = !console.IsInteractive();
  // Piped lines are no user's history: only the terminal keeps it.
  KeptHistory kept;
  if (!plain) {
    kept.path = HistoryPathInCodePage();
    kept.whyNone = historyWhyNone;
  }
  kept.Load(console);
  for (;;) {
    std::string currentLine;
    if (plain) {
      if (!ReadPlainLine(console, currentLine)) return;
    } else if (!ReadPromptLine(console, currentLine)) {
      return;
    }
    StoreInHistory(currentLine);
    if (!plain) console.NewLine();
    kept.Add(console, currentLine);
    const CommandResult result = DispatchCommand(currentLine);
    if (result == CommandResult::Quit) return;
    // Hints are for the lines a person types: only this loop shows them, so
    // the lines of a script, run inside EXEC, never get one.
    if (result == CommandResult::NotACommand) {
      const PipelineOutcome outcome = RunLinePipeline(currentLine);
      if (!console.Interrupted()) ShowHint(std::move(currentLine), outcome);
    }
    // A command's output ends with an empty line of its own; an evaluation
    // and the report get theirs here.
    const bool interrupted = ReportInterrupt(console);
    if (interrupted || result == CommandResult::NotACommand) console.NewLine();
  }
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
  RunPromptLoop(console);
  return RunStatus();
}
