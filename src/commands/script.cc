#include "commands/script.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "commands/script_lines.h"
#include "output/echo.h"
#include "output/messages.h"
#include "output/run_line.h"
#include "output/step_printer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "text/number_token.h"
#include "text/text_helpers.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

namespace {

// Scripts may run scripts; each level holds a file open and a few frames.
constexpr int kMaxScriptDepth = 16;
int scriptDepth = 0;
InputLineReader inputLineReader = nullptr;
// A nest of scripts too deep ends as a whole, after its one error line.
bool unwinding = false;

// Counts a script as running while it lives, so that the count comes down
// however the script's run is left.
struct RunningScript {
  RunningScript() { ++scriptDepth; }
  ~RunningScript() {
    if (--scriptDepth == 0) unwinding = false;
  }
  RunningScript(const RunningScript&) = delete;
  RunningScript& operator=(const RunningScript&) = delete;
};

enum class LineOutcome { Next, End, Quit, Interrupted };

// Replaces every `marker` (found without regard to case) by what `read`
// gives. The search goes on after the inserted text, so typed text that holds
// the marker is never read as another request. False when a Ctrl+C came
// instead of the input.
template <typename Reader>
bool ReplaceInputMarkers(std::string& line, std::string_view marker, Reader read) {
  std::string interrupted;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = UpperCaseText(line).find(marker, from);
    if (at == std::string::npos) return true;
    TheConsole().SetTextColor(ColorOf(kTextColor));
    std::string typed = read();
    if (CheckForInterrupt(interrupted)) return false;
    line.replace(at, marker.size(), typed);
    from = at + typed.size();
  }
}

std::string ReadInputLine() {
  return inputLineReader != nullptr ? inputLineReader() : TheConsole().ReadLine();
}

std::string ReadOneKey() {
  Console& console = TheConsole();
  int key = console.ReadKey();
  if (key == 0) {
    console.ReadKey();  // an extended key has no character of its own
    return "";
  }
  // Neither has a character that the code page lacks.
  return IsUnicodeKey(key) ? "" : std::string(1, static_cast<char>(key));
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
// `printer` records the side's evaluation in the output file; `text` and
// `error` serve both sides.
[[gnu::always_inline]] inline Number SideValue(const std::string& side, StepPrinter& printer,
                                               std::string& text, std::string& error) {
  if (side.empty()) return 0;
  std::int64_t whole = kNoWhole;
  const PipelineOutcome outcome = RunPipeline(side, kConditionSide, printer, text, whole, error);
  printer.EndRecord();
  if (outcome != PipelineOutcome::kEvaluated) return 0;
  return whole != kNoWhole ? static_cast<Number>(whole) : TokenValue(text);
}

bool Holds(const ScriptJump& jump) {
  if (jump.comparison == 0) return true;
  // The left side first: its record goes to the output file before the
  // right side's.
  StepPrinter printer;
  std::string text;
  std::string error;
  const Number a = SideValue(jump.left, printer, text, error);
  const Number b = SideValue(jump.right, printer, text, error);
  return jump.comparison == '=' ? a == b : jump.comparison == '>' ? a > b : a < b;
}

LineOutcome RunJump(ScriptLines& lines, const ScriptJump& jump) {
  if (!Holds(jump)) return LineOutcome::Next;
  return lines.JumpTo(jump.target) ? LineOutcome::Next : LineOutcome::End;
}

// A line taken apart, of any kind that runs but kMarked.
LineOutcome RunLine(ScriptLines& lines, const ScriptLine& line, LineRunner runner) {
  using Kind = ScriptLine::Kind;
  switch (line.kind) {
    case Kind::kPrint: ShowText(line.text.substr(6), false); return LineOutcome::Next;
    case Kind::kEcho: ShowText(line.text.substr(5), true); return LineOutcome::Next;
    case Kind::kEnd: return LineOutcome::End;
    case Kind::kJump: return RunJump(lines, line.jump);
    case Kind::kAssignment: runner.assignment(line.set); return LineOutcome::Next;
    case Kind::kCommand: break;
    case Kind::kSkip:
    case Kind::kRefused:
    case Kind::kMarked:
    case Kind::kNoJump: return LineOutcome::Next;
  }
  // The runner gets the line as written, so that file names keep their case.
  switch (runner.line(line.text, line.upper)) {
    case CommandResult::Handled: return LineOutcome::Next;
    case CommandResult::Quit: return LineOutcome::Quit;
    case CommandResult::NotACommand: RunLinePipeline(line.upper, kScriptLine); return LineOutcome::Next;
  }
  return LineOutcome::Next;
}

LineOutcome RunScriptLine(ScriptLines& lines, const ScriptLine& line, LineRunner runner) {
  // The markers make a new line at every run; every other line is run as
  // it was taken apart.
  if (line.kind != ScriptLine::Kind::kMarked) return RunLine(lines, line, runner);
  ScriptLine typed;
  typed.text = line.text;
  if (!ReplaceInputMarkers(typed.text, "INPUT$", ReadInputLine) ||
      !ReplaceInputMarkers(typed.text, "KEY$", ReadOneKey))
    return LineOutcome::Interrupted;
  TakeApartStatement(typed);
  return RunLine(lines, typed, runner);
}

LineOutcome RunOpenScript(TextReader& script, const std::string& fileName, LineRunner runner) {
  ScriptLines lines(script);
  ScriptErrorPlace place(fileName);
  std::string interrupted;
  // A look at the keyboard before every line, and after the last, lets a
  // Ctrl+C stop a script that never ends.
  while (!CheckForInterrupt(interrupted)) {
    const ScriptLine* line = lines.Next();
    if (line == nullptr) return LineOutcome::End;
    if (line->kind == ScriptLine::Kind::kSkip) continue;
    place.AtLine(line->number);
    if (line->kind == ScriptLine::Kind::kRefused) {
      PrintError(line->text);
      continue;
    }
    LineOutcome outcome = RunScriptLine(lines, *line, runner);
    if (outcome != LineOutcome::Next || unwinding) return outcome;
  }
  return LineOutcome::Interrupted;
}

}  // namespace

void SetInputLineReader(InputLineReader reader) { inputLineReader = reader; }

std::string ScriptOpenMessage(const std::string& fileName, const std::string& systemError) {
  return "Error: Cannot open script file " + fileName + " (" + systemError + ").";
}

CommandResult RunScript(const std::string& fileName, LineRunner runner) {
  if (scriptDepth >= kMaxScriptDepth) {
    PrintError("Error: Scripts nested too deeply.");
    unwinding = true;
    return CommandResult::Handled;
  }
  TextReader script;
  std::string error;
  if (!script.Open(fileName, error)) {
    PrintError(ScriptOpenMessage(fileName, error));
    return CommandResult::Handled;
  }
  LineOutcome outcome;
  bool unwound;
  {
    RunningScript running;
    QuietScope quiet(true);
    outcome = RunOpenScript(script, fileName, runner);
    unwound = unwinding;
  }
  script.Close();
  if (outcome == LineOutcome::Quit) return CommandResult::Quit;
  // A script that Ctrl+C stopped leaves the row to the prompt's report.
  if (outcome != LineOutcome::Interrupted && !unwound) TheConsole().NewLine();
  return CommandResult::Handled;
}
