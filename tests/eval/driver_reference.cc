#include "eval/driver_reference.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "eval/driver.h"
#include "eval/functions.h"
#include "eval/operators.h"
#include "platform/console.h"
#include "text/characters.h"
#include "text/number_token.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"
#include "text/validation.h"
#include "vars/settings.h"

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

std::string DisplayForm(const std::string& text) {
  std::string shown = BracketsToParentheses(ToDisplayText(text, ShownDecimals()));
  TidyNumberText(shown, true);
  return shown;
}

// Every step is paused for, also one that no sink takes. False when a
// Ctrl+C stopped the work during the pause: the step is then not shown.
bool ShowStep(const std::string& text, StepSink& sink, std::string& error) {
  if (settings.delayMs > 0) {
    TheConsole().Pause(settings.delayMs);
    if (CheckForInterrupt(error)) return false;
  }
  if (sink.TakesSteps()) sink.Step(DisplayForm(text));
  return true;
}

// The expression as given: no pause, and a bracket group cannot be in it yet.
void ShowExpression(const std::string& text, StepSink& sink) {
  if (!sink.TakesSteps()) return;
  std::string shown = ToDisplayText(text, ShownDecimals());
  TidyNumberText(shown, true);
  sink.Expression(shown);
}

std::size_t CountClosers(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), ')') +
                                  std::count(text.begin(), text.end(), '|'));
}

// The closing quote of the first quoted text. A quote without partner
// quotes nothing, so groups after it are still found.
std::size_t FirstQuoteEnd(const std::string& text) {
  std::size_t open = text.find('"');
  if (open == kNone) return kNone;
  return text.find('"', open + 1);
}

// Moves left from `from` to the nearest "(" or "|", jumping over quoted
// texts whole; stops at the first character when there is none.
std::size_t FindOpening(const std::string& text, std::size_t from) {
  std::size_t o = from;
  while (o > 0) {
    --o;
    if (text[o] == '"' && o > 0) {
      std::size_t partner = text.rfind('"', o - 1);
      if (partner != kNone) o = partner;
    }
    if (text[o] == '(' || text[o] == '|') break;
  }
  return o;
}

struct Group {
  std::size_t open = 0;
  std::size_t close = 0;
  bool bars = false;
};

// The innermost group: the first ")" after the first quoted text, or else
// the second bar after it. False when no group is left.
bool FindInnermostGroup(const std::string& text, Group& group) {
  // Without a closing character there is no group, whatever the quotes hold.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == ')' || c == '|'; })) return false;
  std::size_t q = FirstQuoteEnd(text);
  std::size_t searchFrom = q == kNone ? 0 : q + 1;
  group.bars = false;
  group.close = text.find(')', searchFrom);
  if (group.close == kNone) {
    std::size_t firstBar = text.find('|', searchFrom);
    if (firstBar == kNone) return false;
    group.close = text.find('|', firstBar + 1);
    if (group.close == kNone) return false;
    group.bars = true;
  }
  group.open = FindOpening(text, group.close);
  if (text[group.open] == '|' && text[group.close] != '|') {
    group.close = group.open;
    group.open = FindOpening(text, group.close);
    group.bars = true;
  }
  return true;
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

// Calls OperatorStep until it has nothing left to do; `afterStep` runs
// after every step that made no error, and returns false when the
// evaluation must end. False when it must (`error` then holds its message).
template <typename AfterStep>
bool RunOperatorSteps(std::string& text, std::string& error, AfterStep afterStep) {
  if (!QuotedTextsStandAlone(text)) {
    error = kNotValidExpression;
    return false;
  }
  std::size_t budget = kStepsPerCharacter * text.size() + kExtraSteps;
  while (OperatorStep(text, error)) {
    // A step that a Ctrl+C cut short (a long power) has no value to show.
    if (CheckForInterrupt(error)) return false;
    if (!error.empty()) {
      error = "Error: " + error;
      return false;
    }
    if (budget-- == 0) {
      error = kNoProgressError;
      return false;
    }
    if (!afterStep()) return false;
  }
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
bool EndsWithClosingBar(const std::string& left) {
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
bool EndsWithFactor(const std::string& left) {
  const char last = left.back();
  if (last == kDegreeSign || last == '\'') return true;
  return last == '|' && EndsWithClosingBar(left);
}

// One group cycle: reduces the group's content, applies the function or the
// absolute value, and puts the value in the group's place.
bool ResolveGroup(std::string& text, const Group& group, StepSink& sink, std::string& error) {
  // A ")" with nothing left of it is its own opening: the group is empty.
  std::size_t contentLength = group.close > group.open ? group.close - group.open - 1 : 0;
  std::string content = text.substr(group.open + 1, contentLength);
  std::string pending;
  bool reduced = RunOperatorSteps(content, error, [&] {
    if (!pending.empty() && !ShowStep(pending, sink, error)) return false;
    pending = text.substr(0, group.open + 1) + content + text.substr(group.close);
    return true;
  });
  if (!reduced) return false;

  std::string left = text.substr(0, group.open);
  std::string right = text.substr(group.close + 1);
  char after = right.empty() ? '\0' : right[0];
  bool functionApplied = false;
  if (!left.empty() && IsAsciiLetter(left.back())) {
    if (!pending.empty() && !ShowStep(pending, sink, error)) return false;
    std::size_t nameStart = left.size();
    while (nameStart > 0 && IsAsciiLetter(left[nameStart - 1])) --nameStart;
    Number value = CallFunction(UpperCaseText(left.substr(nameStart)), content, group.bars, error);
    if (!error.empty()) return false;
    content = MakeToken(value);
    functionApplied = true;
    left.erase(nameStart);
  }
  if ((after == '!' || after == '^') && content.starts_with('-') && !group.bars) {
    content = "[" + content + "]";
  }
  if (!left.empty() && (!IsOneOf(kNoProductAfter, left.back()) || EndsWithFactor(left))) left += '*';
  if (!right.empty() && !IsOneOf(kNoProductBefore, right[0])) right.insert(0, "*");
  if (group.bars && !functionApplied) {
    // Every sign goes: the one written before the value and the token's own.
    // An operator step may leave either before a token (+3*-0.01 gives "+"
    // and the token of -0.03, -(-1.5)^3 gives "-" and that of -3.375).
    if (content.starts_with('+') || content.starts_with('-')) content.erase(0, 1);
    if (content.starts_with("[$_")) content.erase(2, 1);
  }
  const bool signsMerged = MergeSigns(left, content, after);

  text = left + content + right;
  // A group that held a single value goes silently while a token remains:
  // its removal alone would show the same numbers again. A sign merged into
  // the last value is new, and no later step would show it (-Y with Y at -3.5).
  if (group.bars || !pending.empty() || functionApplied || (signsMerged && IsNumberText(text)) ||
      text.find_first_of(")|[") == kNone) {
    return ShowStep(text, sink, error);
  }
  return true;
}

}  // namespace

void ReferenceEvaluateExpression(std::string& text, StepSink& sink, std::string& error) {
  error.clear();
  ShowExpression(text, sink);
  Group group;
  while (FindInnermostGroup(text, group)) {
    std::size_t closersBefore = CountClosers(text);
    if (!ResolveGroup(text, group, sink, error)) return;
    // Every cycle takes away the closing character of its group; a cycle
    // that does not would find the same group again for ever.
    if (CountClosers(text) >= closersBefore) {
      error = kNoProgressError;
      return;
    }
  }
  if (!RunOperatorSteps(text, error, [&] { return ShowStep(text, sink, error); })) return;
  // A comma outside an argument list leaves a text that is no number (2,3).
  if (!IsNumberText(text)) {
    error = kNotValidExpression;
    return;
  }
  if (sink.TakesResult()) sink.Result(DisplayForm(text));
}
