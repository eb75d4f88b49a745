#include "commands/set_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/command_table.h"
#include "eval/line_pipeline.h"
#include "output/echo.h"
#include "output/step_printer.h"
#include "platform/console.h"
#include "text/function_names.h"
#include "text/number_token.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"
#include "text/validation.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

namespace {

constexpr std::string_view kAllWord = "ALL";

std::size_t ShortestReservedWord() {
  std::size_t shortest = kFunctionNames[0].size();
  for (std::string_view word : kFunctionNames) shortest = std::min(shortest, word.size());
  for (const CommandEntry& command : Commands()) {
    if (command.reserved) shortest = std::min(shortest, command.word.size());
  }
  return shortest;
}

bool IsReservedWord(const std::string& name) {
  // Most variable names are a letter or two, too short to be any reserved word.
  static const std::size_t shortest = ShortestReservedWord();
  if (name.size() < shortest) return false;
  return IsReservedCommandWord(name) || IsFunctionName(name);
}

void ShowVariable(const ELEMENT& variable) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kTextColor));
  console.Write(variable.name);
  console.SetTextColor(ColorOf(kMessageColor));
  console.Write(" = ");
  console.SetTextColor(ColorOf(kTextColor));
  std::string shown = ToDisplayText(variable.value, ShownDecimals());
  TidyNumberText(shown, false);
  EchoLine(shown);
}

void ListVariables() {
  // The values are silent while quiet is on, so the names alone would run
  // together on one line: nothing is shown instead.
  if (settings.quiet) return;
  for (const ELEMENT* variable = FirstVariable(); variable != nullptr; variable = variable->next.get()) {
    ShowVariable(*variable);
  }
  TheConsole().WriteLine();
}

void ShowOneVariable(const std::string& name, PendingMessage& pending) {
  const ELEMENT* variable = FindVariable(name);
  if (variable == nullptr) {
    SetError(pending, "Error: Variable \"" + name + "\" undefined.");
    return;
  }
  if (settings.quiet) return;
  ShowVariable(*variable);
  TheConsole().WriteLine();
}

// False, with `error` set, when the name may not be set.
bool CheckName(const std::string& name, std::string& error) {
  if (name == kAllWord) return true;
  if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    error = "Error: Invalid variable name.";
    return false;
  }
  if (IsReservedWord(name)) {
    error = "Error: " + name + " is a reserved word.";
    return false;
  }
  return true;
}

// `name` op= expression as the expression it stands for; a sign right after
// the operator merges with it, so X+=-1 and X-=+1 both subtract.
std::string CompoundExpression(const std::string& name, char op, const std::string& expression) {
  std::string compound = name;
  std::string_view rest = expression;
  if (op == '+' && rest.starts_with('-')) {
    op = 0;
  } else if (op == '-' && rest.starts_with('+')) {
    rest.remove_prefix(1);
  }
  if (op != 0) compound += op;
  compound += rest;
  return compound;
}

// Every "ALL", also inside a longer word, becomes `name`; the inserted names
// are not searched again.
std::string ReplaceAllWord(const std::string& expression, const std::string& name) {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = expression.find(kAllWord); at != std::string::npos;
       at = expression.find(kAllWord, from)) {
    result += expression.substr(from, at - from) + name;
    from = at + kAllWord.size();
  }
  return result + expression.substr(from);
}

// The message of a failed evaluation, and on its next line that SET failed.
void AddCannotSet(std::string& error) { error += "\r\nError: Cannot set variable."; }

// Sets or removes one target through the prompt's stages, except that an
// empty expression asks for removal and unary plus signs and leading zeros
// stay; the output file records the evaluation as the assignment to `target`.
// False, with `error` set, when the target keeps its value. Inline: a
// script's loop sets its counter at every turn.
[[gnu::always_inline]] inline bool AssignTarget(const std::string& target, const std::string& expression,
                                                bool& removed, std::string& error) {
  std::string value;
  std::int64_t whole = kNoWhole;
  PipelineOutcome outcome;
  {
    StepPrinter printer(target);
    outcome = RunPipeline(expression, kSetValue, printer, value, whole, error);
  }
  if (outcome == PipelineOutcome::kFailed) {
    // Work that Ctrl+C stopped is no failure of the assignment.
    if (error != kInterruptedMessage) AddCannotSet(error);
    return false;
  }
  // Nothing is valid when there is nothing at all: that asks for removal.
  if (outcome == PipelineOutcome::kRefused && (error != kNotValidExpression || !value.empty())) {
    AddCannotSet(error);
    return false;
  }
  error.clear();
  removed = whole == kNoWhole && value.empty();
  if (removed) {
    RemoveVariable(target);
  } else if (whole != kNoWhole) {
    SetWholeVariable(target, whole);
  } else {
    SetVariable(target, value);
  }
  return true;
}

void SetOneVariable(const std::string& name, const std::string& expression, PendingMessage& pending) {
  bool removed = false;
  std::string error;
  if (!AssignTarget(name, expression, removed, error)) {
    SetError(pending, error);
  } else if (!settings.quiet) {  // quiet drops the message: it is not even built
    SetMessage(pending, "Variable " + name + (removed ? " removed." : " setted."));
  }
}

void SetAllVariables(const std::string& expression, PendingMessage& pending) {
  // The names first: removing a target must not disturb the walk.
  std::vector<std::string> targets;
  for (const ELEMENT* variable = FirstVariable(); variable != nullptr; variable = variable->next.get()) {
    targets.push_back(variable->name);
  }
  if (targets.empty()) {
    SetError(pending, "Error: No variables defined.");
    return;
  }
  bool removed = false;
  bool assigned = true;
  std::string error;
  {
    QuietScope quiet(true);
    for (const std::string& target : targets) {
      assigned = AssignTarget(target, ReplaceAllWord(expression, target), removed, error);
      if (!assigned) break;
    }
  }
  if (!assigned) {
    SetError(pending, error);
  } else {
    SetMessage(pending, removed ? "All variables removed." : "All variables setted.");
  }
}

}  // namespace

namespace {

// The name and the expression of an argument that holds "=" at `equals`;
// false, with `error` set, when the name is refused.
bool SplitAssignment(const std::string& argument, std::size_t equals, SetAssignment& assignment,
                     std::string& error) {
  // The name ends before a compound operator; the argument itself is only read.
  std::size_t nameEnd = equals;
  char op = 0;
  if (equals > 0 && IsArithmeticOperator(argument[equals - 1])) op = argument[--nameEnd];
  if (nameEnd == 0) {
    error = "Error: Variable name required.";
    return false;
  }
  assignment.name = argument.substr(0, nameEnd);
  assignment.expression = argument.substr(equals + 1);
  StripSpaces(assignment.name, 1);
  StripSpaces(assignment.expression, 1);
  if (!CheckName(assignment.name, error)) return false;
  if (op != 0) assignment.expression = CompoundExpression(assignment.name, op, assignment.expression);
  return true;
}

}  // namespace

void RunSetCommand(const std::string& argument, PendingMessage& pending) {
  if (argument.empty()) {
    ListVariables();
    return;
  }
  std::size_t equals = argument.find('=');
  if (equals == std::string::npos) {
    ShowOneVariable(argument, pending);
    return;
  }
  SetAssignment assignment;
  std::string error;
  if (!SplitAssignment(argument, equals, assignment, error)) {
    SetError(pending, error);
  } else if (assignment.name == kAllWord) {
    SetAllVariables(assignment.expression, pending);
  } else {
    RunSetAssignment(assignment, pending);
  }
}

bool ParseSetAssignment(const std::string& argument, SetAssignment& assignment) {
  std::size_t equals = argument.find('=');
  std::string error;
  return equals != std::string::npos && SplitAssignment(argument, equals, assignment, error) &&
         assignment.name != kAllWord;
}

void RunSetAssignment(const SetAssignment& assignment, PendingMessage& pending) {
  SetOneVariable(assignment.name, assignment.expression, pending);
}
