#include "eval/driver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "eval/functions.h"
#include "eval/group_text.h"
#include "eval/operator_steps.h"
#include "eval/step_notes.h"
#include "eval/whole_numbers.h"
#include "text/characters.h"
#include "text/number_token.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"
#include "text/validation.h"

namespace {

// A valid text needs at most two operator steps per character (a postfix
// mark may leave a "*" behind); beyond this bound the text is not shrinking.
constexpr std::size_t kStepsPerCharacter = 4;
constexpr std::size_t kExtraSteps = 16;
constexpr char kNoProgressError[] = "Error: Cannot reduce expression.";

constexpr std::size_t kNone = std::string::npos;

// Characters after which, or before which, a group is not multiplied with its
// neighbour.
constexpr std::string_view kNoProductAfter = "'()*+,-/^|" DEGREE_SIGN_TEXT;
constexpr std::string_view kNoProductBefore = "'()*+,-/^|" DEGREE_SIGN_TEXT "!%";

std::string DisplayForm(std::string text, int decimals) {
  std::string shown = BracketsToParentheses(ToDisplayText(std::move(text), decimals));
  TidyNumberText(shown, true);
  return shown;
}

// Every step is paused for, also one that no sink takes; `stepText` gives
// the text of the step, and is asked only by a sink that takes it, and
// `stepWorked` what the step worked out, asked only by one that takes
// notes. False when a Ctrl+C stopped the work during the pause: the step is
// then not shown.
template <bool kExplain, typename StepText, typename StepWorked>
bool ShowStep(StepSink& sink, const EvaluationContext& context, std::string& error, StepText stepText,
              StepWorked stepWorked) {
  if (context.delayMs > 0) {
    context.pause(context.delayMs);
    if (context.interrupted(error)) return false;
  }
  if (!sink.TakesSteps()) return true;
  if constexpr (kExplain) {
    sink.ExplainedStep(DisplayForm(stepText(), context.decimals), NoteText(stepWorked(), context.decimals));
  } else {
    sink.Step(DisplayForm(stepText(), context.decimals));
  }
  return true;
}

// The expression as given: no pause, and a bracket group cannot be in it yet.
void ShowExpression(const std::string& text, StepSink& sink, const EvaluationContext& context) {
  if (!sink.TakesSteps()) return;
  std::string shown = ToDisplayText(text, context.decimals);
  TidyNumberText(shown, true);
  sink.Expression(shown);
}

// A quoted text is a function's first argument and nothing else: as an
// operand it would count as 0 (2*"1+1" gave 0).
bool QuotedTextsStandAlone(const std::string& text) {
  if (text.find('"') == kNone) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view segment = std::string_view(text).substr(start, comma - start);
    const auto quotes = std::count(segment.begin(), segment.end(), '"');
    if (quotes != 0 && !(quotes == 2 && segment.front() == '"' && segment.back() == '"')) return false;
    if (comma == text.size()) return true;
    start = comma + 1;
  }
}

// Makes operator steps on `text` until none is left to make; `afterStep`
// runs after every step that made no error, with the steps, which give the
// text so far, and, with kExplain, what the step worked out; it returns
// false when the evaluation must end. False when it must (`error` then holds
// its message).
template <bool kExplain, typename AfterStep>
bool RunOperatorSteps(std::string& text, const EvaluationContext& context, std::string& error,
                      AfterStep afterStep) {
  if (!QuotedTextsStandAlone(text)) {
    error = kNotValidExpression;
    return false;
  }
  std::size_t budget = kStepsPerCharacter * text.size() + kExtraSteps;
  WorkedOperations worked;
  OperatorSteps steps(std::move(text), kExplain ? &worked : nullptr);
  while (steps.Next(error)) {
    // A step that a Ctrl+C cut short (a long power) has no value to show.
    if (context.interrupted(error)) return false;
    if (!error.empty()) {
      error = "Error: " + error;
      return false;
    }
    if (budget-- == 0) {
      error = kNoProgressError;
      return false;
    }
    if (!afterStep(steps, worked)) return false;
    if constexpr (kExplain) worked.clear();
  }
  text = steps.Take();
  return true;
}

// Where a group's value meets the sign or the operator before it. True when
// a sign changed.
bool MergeSigns(std::string& left, std::string& content, char after) {
  if (left.empty()) return false;
  bool merged = false;
  // A value that kept the plus of an earlier merge takes the sign before it:
  // -|+1.5| is -1.5, where -+1.5 would read as no number.
  if (content.starts_with('+') && (left.back() == '-' || left.back() == '+')) {
    content.erase(0, 1);
    merged = true;
  }
  if (content.starts_with('-') && (left.back() == '-' || left.back() == '+')) {
    if (left.back() == '-') content[0] = '+';
    left.pop_back();
    merged = true;
  }
  if (left.empty() || !content.starts_with("[$_") || after == '!' || after == '^') return merged;
  if (left.back() == '-' || left.back() == '+') {
    content.erase(2, 1);
    left.back() = left.back() == '-' ? '+' : '-';
    merged = true;
  }
  return merged;
}

// True when the bar that ends `left` closes an absolute value: the bars of
// its depth, back to the "(" that opens that depth, come in pairs. Groups
// before the first quoted text may still stand in `left`, and quoted texts
// are passed over whole.
bool EndsWithClosingBar(std::string_view left) {
  int depth = 0;
  int bars = 0;
  for (std::size_t i = left.size(); i-- > 0;) {
    const char c = left[i];
    if (c == '"') {
      const std::size_t partner = i == 0 ? kNone : left.rfind('"', i - 1);
      if (partner != kNone) i = partner;
    } else if (c == ')') {
      ++depth;
    } else if (c == '(') {
      if (depth-- == 0) break;
    } else if (c == '|' && depth == 0) {
      ++bars;
    }
  }
  return bars % 2 == 0;
}

// A degree or minute mark, or a bar that closes an absolute value, ends a
// factor, so a group after it is a product: without the "*" the group's sign
// would be read as a subtraction (|3|(-3) gave 0).
bool EndsWithFactor(std::string_view left) {
  const char last = left.back();
  if (last == kDegreeSign || last == '\'') return true;
  return last == '|' && EndsWithClosingBar(left);
}

// The form of the text that a group's operator steps left and no step has
// shown yet; its text is made only for a sink that takes steps, and what it
// worked out kept only for one that takes notes.
struct PendingStep {
  bool waiting = false;
  std::string text;
  WorkedOperations worked;
};

template <bool kExplain>
bool ShowPending(PendingStep& pending, StepSink& sink, const EvaluationContext& context, std::string& error) {
  return ShowStep<kExplain>(
      sink, context, error, [&] { return std::move(pending.text); },
      [&] { return std::exchange(pending.worked, {}); });
}

// What the step that puts a group's value in its place worked out: the
// last operation inside the group, which the step shows for the first time,
// the function or the absolute value; or, when nothing was computed, the
// rewrite that made the step.
struct GroupWork {
  WorkedOperations call;  // the function or the absolute value, if any
  bool signsMerged = false;
  bool productWritten = false;
};

// `untold` is what steps that were not shown did (a sign merged while
// another group stood), told with the next step that is, and then empty.
WorkedOperations Told(WorkedOperations& untold, const WorkedOperations& worked) {
  WorkedOperations told = std::exchange(untold, {});
  told.insert(told.end(), worked.begin(), worked.end());
  return told;
}

WorkedOperations GroupNote(WorkedOperations& untold, WorkedOperations inside, const GroupWork& work) {
  for (WorkedOperation& operation : inside) operation.rule = StepRule::kGroup;
  inside.insert(inside.end(), work.call.begin(), work.call.end());
  if (work.signsMerged) inside.push_back({StepRule::kSigns, {}, 0});
  WorkedOperations told = Told(untold, inside);
  if (told.empty()) {
    told.push_back({work.productWritten ? StepRule::kImplicitProduct : StepRule::kBrackets, {}, 0});
  }
  return told;
}

bool IsFunctionTextName(std::string_view name) { return name == "VAL" || name == "DERIV" || name == "INT"; }

// One group cycle: reduces the group's content, applies the function or the
// absolute value, and puts the value in the group's place. Only the group,
// the function's name and the two characters before them change: the text
// before is read where it stands, and the text after stays where it is.
template <bool kExplain>
bool ResolveGroup(GroupText& text, const Group& group, StepSink& sink, const EvaluationContext& context,
                  WorkedOperations& untold, std::string& error) {
  const std::string& before = text.Before(group.close + 1);
  // A ")" with nothing left of it is its own opening: the group is empty.
  std::size_t contentLength = group.close > group.open ? group.close - group.open - 1 : 0;
  std::string content = before.substr(group.open + 1, contentLength);
  PendingStep pending;
  bool reduced = RunOperatorSteps<kExplain>(
      content, context, error, [&](OperatorSteps& steps, const WorkedOperations& worked) {
        if (pending.waiting && !ShowPending<kExplain>(pending, sink, context, error)) return false;
        pending.waiting = true;
        if (!sink.TakesSteps()) return true;
        pending.text = text.Whole();
        pending.text.replace(group.open + 1, contentLength, steps.Text());
        if constexpr (kExplain) pending.worked = worked;
        return true;
      });
  if (!reduced) return false;

  // `left` is the text before the group's opening, up to `leftEnd`.
  std::size_t leftEnd = group.open;
  const bool rightEmpty = group.close + 1 == text.Size();
  const char after = rightEmpty ? '\0' : text.At(group.close + 1);
  bool functionApplied = false;
  GroupWork work;
  if (leftEnd > 0 && IsAsciiLetter(before[leftEnd - 1])) {
    if (pending.waiting && !ShowPending<kExplain>(pending, sink, context, error)) return false;
    std::size_t nameStart = leftEnd;
    while (nameStart > 0 && IsAsciiLetter(before[nameStart - 1])) --nameStart;
    const std::string name = UpperCaseText(before.substr(nameStart, leftEnd - nameStart));
    Number value = CallFunction(name, content, group.bars, error);
    if (!error.empty()) return false;
    if constexpr (kExplain) {
      const StepRule rule = IsFunctionTextName(name) ? StepRule::kQuotedFunction : StepRule::kFunction;
      work.call.push_back({rule, name + "(" + content + ")", value});
    }
    content = MakeToken(value);
    functionApplied = true;
    leftEnd = nameStart;
  }
  if ((after == '!' || after == '^') && content.starts_with('-') && !group.bars) {
    content = "[" + content + "]";
  }
  // A sign merge changes no more than the last two characters of `left`.
  const std::size_t kept = leftEnd - std::min<std::size_t>(leftEnd, 2);
  std::string leftEnding = before.substr(kept, leftEnd - kept);
  if (!leftEnding.empty() && (!IsOneOf(kNoProductAfter, leftEnding.back()) ||
                              EndsWithFactor(std::string_view(before).substr(0, leftEnd)))) {
    leftEnding += '*';
    work.productWritten = true;
  }
  if (group.bars && !functionApplied) {
    std::string bars;
    if constexpr (kExplain) bars = "|" + content + "|";
    // Every sign goes: the one written before the value and the token's own.
    // An operator step may leave either before a token (+3*-0.01 gives "+"
    // and the token of -0.03, -(-1.5)^3 gives "-" and that of -3.375).
    if (content.starts_with('+') || content.starts_with('-')) content.erase(0, 1);
    if (content.starts_with("[$_")) content.erase(2, 1);
    if constexpr (kExplain) work.call.push_back({StepRule::kBars, std::move(bars), TokenValue(content)});
  }
  const bool signsMerged = MergeSigns(leftEnding, content, after);
  work.signsMerged = signsMerged;
  if (!rightEmpty && !IsOneOf(kNoProductBefore, after)) {
    content += '*';
    work.productWritten = true;
  }

  text.Replace(kept, group.close + 1, leftEnding + content);
  // A group that held a single value goes silently while a token remains:
  // its removal alone would show the same numbers again. A sign merged into
  // the last value is new, and no later step would show it (-Y with Y at -3.5).
  // A text that holds a closing character is no number.
  if (group.bars || pending.waiting || functionApplied ||
      (signsMerged && text.Closers() == 0 && IsNumberText(text.Whole())) || text.WithoutGroupsOrTokens()) {
    return ShowStep<kExplain>(
        sink, context, error, [&]() -> const std::string& { return text.Whole(); },
        [&] { return GroupNote(untold, std::move(pending.worked), work); });
  }
  if (kExplain && signsMerged) untold.push_back({StepRule::kSigns, {}, 0});
  return true;
}

// The group cycles, innermost group first; false when the evaluation must
// end.
template <bool kExplain>
bool ResolveGroups(std::string& text, StepSink& sink, const EvaluationContext& context,
                   WorkedOperations& untold, std::string& error) {
  GroupText groups(std::move(text));
  Group group;
  while (groups.FindInnermost(group)) {
    const std::size_t closersBefore = groups.Closers();
    if (!ResolveGroup<kExplain>(groups, group, sink, context, untold, error)) return false;
    // Every cycle takes away the closing character of its group; a cycle
    // that does not would find the same group again for ever.
    if (groups.Closers() >= closersBefore) {
      error = kNoProgressError;
      return false;
    }
  }
  text = groups.Take();
  return true;
}

// With kExplain, every step goes to the sink with its note; without, the
// steps cost what they did before there were notes.
template <bool kExplain>
void Evaluate(std::string& text, StepSink& sink, const EvaluationContext& context, std::string& error) {
  error.clear();
  ShowExpression(text, sink, context);
  const WholeNumberText whole = ScanWholeNumbers(text);
  if (whole.IsNumber()) {
    // A run of digits, as a side of IF or a variable's value gives, has no
    // group and no operator: it is its own result.
    if (sink.TakesResult()) sink.Result(DisplayForm(text, context.decimals));
    return;
  }
  if (whole.IsOperation()) {
    // The operator's step is the only one: its result, an integer or a
    // token, holds no operator that could take another.
    WorkedOperations worked;
    if constexpr (kExplain) worked.resize(1);
    WholeOperationStep(text, whole, error, kExplain ? &worked.front() : nullptr);
    if (context.interrupted(error)) return;
    if (!error.empty()) {
      error = "Error: " + error;
      return;
    }
    if (!ShowStep<kExplain>(
            sink, context, error, [&]() -> const std::string& { return text; },
            [&]() -> const WorkedOperations& { return worked; }))
      return;
    if (sink.TakesResult()) sink.Result(DisplayForm(text, context.decimals));
    return;
  }
  WorkedOperations untold;
  // Without a closing character there is no group, whatever the quotes hold.
  if (std::any_of(text.begin(), text.end(), [](char c) { return c == ')' || c == '|'; }) &&
      !ResolveGroups<kExplain>(text, sink, context, untold, error))
    return;
  if (!RunOperatorSteps<kExplain>(
          text, context, error, [&](OperatorSteps& steps, const WorkedOperations& worked) {
            return ShowStep<kExplain>(
                sink, context, error, [&]() -> const std::string& { return steps.Text(); },
                [&] { return Told(untold, worked); });
          }))
    return;
  // A comma outside an argument list leaves a text that is no number (2,3).
  if (!IsNumberText(text)) {
    error = kNotValidExpression;
    return;
  }
  if (sink.TakesResult()) sink.Result(DisplayForm(text, context.decimals));
}

}  // namespace

void EvaluateExpression(std::string& text, StepSink& sink, const EvaluationContext& context,
                        std::string& error) {
  if (sink.TakesNotes()) {
    Evaluate<true>(text, sink, context, error);
  } else {
    Evaluate<false>(text, sink, context, error);
  }
}

std::string StepDisplayText(std::string text, int decimals) { return DisplayForm(std::move(text), decimals); }

std::string BracketsToParentheses(std::string text) {
  std::replace(text.begin(), text.end(), '[', '(');
  std::replace(text.begin(), text.end(), ']', ')');
  return text;
}
