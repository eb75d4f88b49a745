#include "shell/prompt_loop.h"

#include <utility>
#include <vector>

#include "commands/dispatcher.h"
#include "output/hints.h"
#include "output/messages.h"
#include "output/run_line.h"
#include "platform/clock.h"
#include "platform/program.h"
#include "shell/history.h"
#include "shell/history_file.h"
#include "shell/line_editor.h"
#include "shell/typed_text.h"
#include "text/accepted_characters.h"
#include "text/input_line.h"
#include "vars/settings.h"

namespace {

constexpr char kPrompt[] = "QEL> ";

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

}  // namespace

void RunPromptLoop(Console& console, const std::string& historyPath, const std::string& whyNone) {
  const bool plain = !console.IsInteractive();
  // Piped lines are no user's history: only the terminal keeps it.
  KeptHistory kept;
  if (!plain) {
    kept.path = historyPath;
    kept.whyNone = whyNone;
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

bool ReportInterrupt(Console& console) {
  if (!console.TakeInterrupt()) return false;
  // The rest of a pasted block was meant for the work that stopped.
  ResetPaste();
  if (console.WhereX() > 1) console.NewLine();
  PrintError(kInterruptedMessage);
  return true;
}
