#include "commands/script.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "commands/dispatcher.h"
#include "commands/script_lines.h"
#include "output/echo.h"
#include "output/messages.h"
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
Number SideValue(const std::string& side) {
  if (side.empty()) return 0;
  StepPrinter printer;
  Number value = 0;
  if (ReadPlainValue(side, kConditionSide, printer, value)) return value;
  std::string text = side;
  std::string error;
  return RunPipeline(text, kConditionSide, printer, error) == PipelineOutcome::kEvaluated ? TokenValue(text)
                                                                                          : 0;
}

template <typename Value>
bool Compares(char comparison, Value a, Value b) {
  return comparison == '=' ? a == b : comparison == '>' ? a > b : a < b;
}

bool Holds(const ScriptJump& jump) {
  if (jump.comparison == 0) return true;
  // Short whole numbers compare as the integers their Numbers hold exactly.
  StepPrinter printer;
  std::int64_t left = 0;
  std::int64_t right = 0;
  if (ReadPlainInteger(jump.left, kConditionSide, printer, left) &&
      ReadPlainInteger(jump.right, kConditionSide, printer, right))
    return Compares(jump.comparison, left, right);
  // The left side first: its steps go to the output file before the right's.
  const Number a = SideValue(jump.left);
  const Number b = SideValue(jump.right);
  return Compares(jump.comparison, a, b);
}

LineOutcome RunJump(ScriptLines& lines, const ScriptJump& jump) {
  if (!Holds(jump)) return LineOutcome::Next;
  return lines.JumpTo(jump.target) ? LineOutcome::Next : LineOutcome::End;
}

// A line of statements; `known` is the line taken apart, when it is one
// whose text does not change from run to run.
LineOutcome RunStatement(ScriptLines& lines, const std::string& line, const std::string& upper,
                         const ScriptLine* known, LineRunner runLine) {
  // A line taken apart as a jump or an assignment begins with IF, GOTO or
  // SET: none of the words below.
  if (known != nullptr && known->isJump)
    return known->jumps ? RunJump(lines, known->jump) : LineOutcome::Next;
  if (known != nullptr && known->isSet) {
    DispatchSetAssignment(known->set);
    return LineOutcome::Next;
  }
  if (upper.starts_with("PRINT ") || upper.starts_with("ECHO ")) {
    bool isEcho = upper[0] == 'E';
    ShowText(line.substr(isEcho ? 5 : 6), isEcho);
    return LineOutcome::Next;
  }
  if (upper == "END") return LineOutcome::End;
  if (upper.starts_with("IF ")) {
    ScriptJump jump;
    return ParseConditionalJump(upper, jump) ? RunJump(lines, jump) : LineOutcome::Next;
  }
  if (upper.starts_with("GOTO ")) {
    return lines.JumpTo(JumpTarget(std::string_view(upper).substr(5))) ? LineOutcome::Next : LineOutcome::End;
  }
  // The runner gets the line as written, so that file names keep their case.
  switch (runLine(line, upper)) {
    case CommandResult::Handled: return LineOutcome::Next;
    case CommandResult::Quit: return LineOutcome::Quit;
    case CommandResult::NotACommand: RunLinePipeline(upper, kScriptLine); return LineOutcome::Next;
  }
  return LineOutcome::Next;
}

LineOutcome RunScriptLine(ScriptLines& lines, const ScriptLine& line, LineRunner runLine) {
  // The markers make a new line at every run; every other line is run as
  // it was taken apart.
  if (!line.hasMarkers) return RunStatement(lines, line.text, line.upper, &line, runLine);
  std::string text = line.text;
  if (!ReplaceInputMarkers(text, "INPUT$", ReadInputLine) || !ReplaceInputMarkers(text, "KEY$", ReadOneKey))
    return LineOutcome::Interrupted;
  return RunStatement(lines, text, UpperCaseText(text), nullptr, runLine);
}

LineOutcome RunOpenScript(TextReader& script, const std::string& fileName, LineRunner runLine) {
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
    LineOutcome outcome = RunScriptLine(lines, *line, runLine);
    if (outcome != LineOutcome::Next || unwinding) return outcome;
  }
  return LineOutcome::Interrupted;
}

}  // namespace

void SetInputLineReader(InputLineReader reader) { inputLineReader = reader; }

std::string ScriptOpenMessage(const std::string& fileName, const std::string& systemError) {
  return "Error: Cannot open script file " + fileName + " (" + systemError + ").";
}

CommandResult RunScript(const std::string& fileName, LineRunner runLine) {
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
    outcome = RunOpenScript(script, fileName, runLine);
    unwound = unwinding;
  }
  script.Close();
  if (outcome == LineOutcome::Quit) return CommandResult::Quit;
  // A script that Ctrl+C stopped leaves the row to the prompt's report.
  if (outcome != LineOutcome::Interrupted && !unwound) TheConsole().NewLine();
  return CommandResult::Handled;
}
