#include "commands/script.h"

#include <string_view>
#include <utility>

#include "output/echo.h"
#include "output/messages.h"
#include "output/step_printer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "text/input_line.h"
#include "text/number_token.h"
#include "text/text_helpers.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

namespace {

// Scripts may run scripts; each level holds a file open and a few frames.
constexpr int kMaxScriptDepth = 16;
int scriptDepth = 0;

// Counts a script as running while it lives, so that the count comes down
// however the script's run is left.
struct RunningScript {
  RunningScript() { ++scriptDepth; }
  ~RunningScript() { --scriptDepth; }
  RunningScript(const RunningScript&) = delete;
  RunningScript& operator=(const RunningScript&) = delete;
};

enum class LineOutcome { Next, End, Quit };

// Replaces every `marker` (found without regard to case) by what `read`
// gives. The search goes on after the inserted text, so typed text that holds
// the marker is never read as another request.
template <typename Reader>
void ReplaceInputMarkers(std::string& line, std::string_view marker, Reader read) {
  std::size_t from = 0;
  for (;;) {
    std::size_t at = UpperCaseText(line).find(marker, from);
    if (at == std::string::npos) return;
    TheConsole().SetTextColor(ColorOf(kTextColor));
    std::string typed = read();
    line.replace(at, marker.size(), typed);
    from = at + typed.size();
  }
}

std::string ReadOneKey() {
  Console& console = TheConsole();
  int key = console.ReadKey();
  if (key == 0) {
    console.ReadKey();  // an extended key has no character of its own
    return "";
  }
  return std::string(1, static_cast<char>(key));
}

// PRINT and ECHO: a quoted text literally, anything else with variable values.
void ShowText(const std::string& text, bool endLine) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kTextColor));
  if (!text.empty() && text[0] == '"') {
    console.Write(text.substr(1, text.size() >= 2 ? text.size() - 2 : 0));
  } else {
    std::string shown = text;
    std::string ignored;
    SubstituteVariables(shown, ignored);
    shown = ToDisplayText(shown, ShownDecimals());
    // PRINT and ECHO are the lines a script shows while it runs quietly.
    QuietScope loud(false);
    std::int16_t closeCount = 0;
    std::int16_t openCount = 0;
    EchoExpression(shown, closeCount, openCount);
  }
  if (endLine) console.NewLine();
}

// Errors on either side of a comparison are not reported; the side counts 0.
Number SideValue(std::string side) {
  if (side.empty()) return 0;
  StepPrinter printer;
  std::string error;
  return RunPipeline(side, kConditionSide, printer, error) == PipelineOutcome::kEvaluated ? TokenValue(side)
                                                                                          : 0;
}

// True when `line` upper-cased and with every space removed is `target`;
// compared as it stands, without making that copy.
bool IsTargetLine(const std::string& line, const std::string& target) {
  std::size_t matched = 0;
  for (char c : line) {
    if (c == ' ') continue;
    if (matched == target.size() || UpperCaseLetter(c) != target[matched]) return false;
    ++matched;
  }
  return matched == target.size();
}

// Reads from the first line until the line of the label, which is the text
// after GOTO without its spaces; false when there is none.
bool JumpTo(TextReader& script, std::string_view labelText) {
  script.Rewind();
  std::string target(1, ':');
  target += labelText;
  StripSpaces(target, 1);
  std::string line;
  while (script.ReadLine(line)) {
    if (IsTargetLine(line, target)) return true;
  }
  return false;
}

LineOutcome RunConditionalJump(TextReader& script, const std::string& line) {
  std::size_t comparison = line.find('=');
  if (comparison == std::string::npos) comparison = line.find('>');
  if (comparison == std::string::npos) comparison = line.find('<');
  std::size_t jump = line.find("GOTO");
  if (comparison == std::string::npos || jump == std::string::npos) return LineOutcome::Next;

  std::string left = line.substr(3, comparison > 3 ? comparison - 3 : 0);
  std::string right = jump > comparison ? line.substr(comparison + 1, jump - comparison - 1) : "";
  StripSpaces(left, 1);
  StripSpaces(right, 1);
  Number a = SideValue(std::move(left));
  Number b = SideValue(std::move(right));
  char op = line[comparison];
  bool holds = op == '=' ? a == b : op == '>' ? a > b : a < b;
  if (!holds) return LineOutcome::Next;
  return JumpTo(script, std::string_view(line).substr(jump + 4)) ? LineOutcome::Next : LineOutcome::End;
}

LineOutcome RunScriptLine(TextReader& script, std::string& line, LineRunner runLine) {
  if (line.empty() || line[0] == '\'' || line[0] == ':') return LineOutcome::Next;
  // Both markers end in "$"; a line without one needs no upper-case copy.
  if (line.find('$') != std::string::npos) {
    ReplaceInputMarkers(line, "INPUT$", [] { return TheConsole().ReadLine(); });
    ReplaceInputMarkers(line, "KEY$", ReadOneKey);
  }

  std::string upper = UpperCaseText(line);
  if (upper.starts_with("PRINT ") || upper.starts_with("ECHO ")) {
    bool isEcho = upper[0] == 'E';
    ShowText(line.substr(isEcho ? 5 : 6), isEcho);
    return LineOutcome::Next;
  }
  if (upper == "END") return LineOutcome::End;
  if (upper.starts_with("IF ")) return RunConditionalJump(script, upper);
  if (upper.starts_with("GOTO ")) {
    return JumpTo(script, std::string_view(upper).substr(5)) ? LineOutcome::Next : LineOutcome::End;
  }
  // The runner gets the line as written, so that file names keep their case.
  switch (runLine(line, upper)) {
    case CommandResult::Handled: return LineOutcome::Next;
    case CommandResult::Quit: return LineOutcome::Quit;
    case CommandResult::NotACommand: RunLinePipeline(upper, kScriptLine); return LineOutcome::Next;
  }
  return LineOutcome::Next;
}

// A comment is never run, so whatever it holds needs no check.
bool IsComment(const std::string& raw) {
  std::size_t first = raw.find_first_not_of(" \t");
  return first != std::string::npos && raw[first] == '\'';
}

// The next line of the script in `line`, or, when the program could not take
// it as written, false with the reason in `error`.
bool TakeScriptLine(const TextReader& script, const std::string& raw, std::string& line, std::string& error) {
  return CheckLineLength(script.LineBytes(), TextReader::kMaxLineBytes, "bytes", error) &&
         TakeInputLine(raw, InputCharacters::kScript, line, error);
}

LineOutcome RunOpenScript(TextReader& script, LineRunner runLine) {
  std::string raw;
  std::string line;
  std::string error;
  while (script.ReadRawLine(raw)) {
    // Looking at the keyboard lets a Ctrl+C end a script that never ends.
    TheConsole().KeyPressed();
    if (IsComment(raw)) continue;
    if (!TakeScriptLine(script, raw, line, error)) {
      PrintError(error);
      continue;
    }
    // Trimmed in place, so that the line keeps its room for the next one.
    StripSpaces(line, 6);
    LineOutcome outcome = RunScriptLine(script, line, runLine);
    if (outcome != LineOutcome::Next) return outcome;
  }
  return LineOutcome::End;
}

}  // namespace

std::string ScriptOpenMessage(const std::string& fileName, const std::string& systemError) {
  return "Error: Cannot open script file " + fileName + " (" + systemError + ").";
}

CommandResult RunScript(const std::string& fileName, LineRunner runLine) {
  if (scriptDepth >= kMaxScriptDepth) {
    PrintError("Error: Scripts nested too deeply.");
    return CommandResult::Handled;
  }
  TextReader script;
  std::string error;
  if (!script.Open(fileName, error)) {
    PrintError(ScriptOpenMessage(fileName, error));
    return CommandResult::Handled;
  }
  LineOutcome outcome;
  {
    RunningScript running;
    QuietScope quiet(true);
    outcome = RunOpenScript(script, runLine);
  }
  script.Close();
  if (outcome == LineOutcome::Quit) return CommandResult::Quit;
  TheConsole().NewLine();
  return CommandResult::Handled;
}
