/*
 * Works out one postfix operation of a segment, a factorial, percent or angle mark, and writes the
 * value over the text it came from. Each step gets the position of its operator, finds where the
 * operand starts on the left, and for angles also reads minutes and seconds on the right. The
 * returned start is where OperatorSteps::Step takes the change to begin, so nothing before it may
 * be edited. Choose takes degree signs before minute marks, so a degree step can take up the marks
 * that belong to it first.
 */
#include "eval/postfix_operators.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "eval/operator_text.h"
#include "eval/operators.h"
#include "text/characters.h"
#include "text/number_token.h"
#include "text/text_helpers.h"

namespace {

// The "-" ends an operand, so -3! takes only the 3 and becomes -6. Brackets and "$" do not, so the
// walk left passes over those of a number token.
constexpr std::string_view kFactorialOperandEnd = "!()*+-/^|";
constexpr std::string_view kPercentOperandEnd = "%()*+-/^|";
constexpr std::string_view kDegreeOperandEnd = "()*+-/^|" DEGREE_SIGN_TEXT;
constexpr std::string_view kMinuteOperandEnd = "'()*+-/^|";

// From here on a factorial leaves the range of Number.
constexpr Number kFactorialLimit = 1755;

bool IsDigitOrPointAt(const std::string& segment, std::size_t position) {
  return position < segment.size() && IsDigitOrPoint(segment[position]);
}

// The run of digits stops at the first other character or at the last
// character of the segment, whichever comes first.
std::size_t DigitRunEnd(const std::string& segment, std::size_t from) {
  // Staying on the last character keeps the result a valid index, so callers read segment[k]
  // without a check; `from` must be one too.
  std::size_t end = from;
  while (end + 1 < segment.size() && IsDigitOrPoint(segment[end])) ++end;
  return end;
}

bool IsSecondsMark(const std::string& segment, std::size_t position) {
  return segment[position] == '\'' && position + 1 < segment.size() && segment[position + 1] == '\'';
}

// Where the operand that ends just before `position` starts.
std::size_t OperandStart(const std::string& segment, std::size_t position, std::string_view operandEnd) {
  std::size_t start = position;
  while (start > 0 && operandEnd.find(segment[start - 1]) == std::string_view::npos) --start;
  return start;
}

Number ValueBetween(const std::string& segment, std::size_t from, std::size_t to) {
  return TokenValue(segment.substr(from, to - from));
}

// An angle of `amount` units, `unitsPerDegree` of them to a degree.
Number ArcInRadians(Number amount, Number unitsPerDegree) { return amount / unitsPerDegree / 180 * kPi; }

// The operation is the text from `start` up to `rightFrom`.
void Record(WorkedOperation* worked, StepRule rule, const std::string& segment, std::size_t start,
            std::size_t rightFrom, Number value) {
  // Copies the operation's text, so it has to run before the write replaces that text.
  if (worked != nullptr) *worked = {rule, segment.substr(start, rightFrom - start), value};
}

// The postfix rule: a non-negative value joins the text around it with a
// "+" on the left and a "*" on the right where no operator stands.
// Returns `start`, where the segment changed.
std::size_t WritePostfixResult(std::string& segment, std::size_t start, std::size_t rightFrom, Number value,
                               const std::string& number) {
  // Both neighbours are read before the replace, since `start` and `rightFrom` count in the old
  // text. 3!2 becomes 6*2, and 5[-0.5]! becomes 5+ and the value.
  std::string written;
  if (value >= 0 && NeedsOperatorAfter(std::string_view(segment).substr(0, start))) written += '+';
  written += number;
  if (value >= 0 && rightFrom < segment.size() && !IsArithmeticOperator(segment[rightFrom])) written += '*';
  segment.replace(start, rightFrom - start, written);
  return start;
}

std::size_t WritePostfixToken(std::string& segment, std::size_t start, std::size_t rightFrom, Number value,
                              std::string& error) {
  // An infinite or undefined value is still written, as a token of 0, with `error` set.
  FailWhenNotFinite(value, error);
  return WritePostfixResult(segment, start, rightFrom, value, MakeToken(value));
}

}  // namespace

std::size_t FactorialStep(std::string& segment, std::size_t position, std::string& error,
                          WorkedOperation* worked) {
  std::size_t start = BracketGroupBefore(segment, position);
  Number x = 0;
  if (start != std::string::npos) {
    // The sign is skipped and the rest negated, so [-0.5]! gives x = -0.5.
    std::size_t from = start + 1;
    if (segment[from] == '-') ++from;
    x = -ValueBetween(segment, from, position - 1);
  } else {
    start = OperandStart(segment, position, kFactorialOperandEnd);
    x = ValueBetween(segment, start, position);
  }
  // The negated test also refuses an undefined x. 2.5 passes because 2.5 + 0.5 is whole.
  if (!(x >= -0.5L && (IsInteger(x) || IsInteger(x + 0.5L)))) {
    error = "Cannot calculate factorial.";
    // The segment is unchanged, yet the caller counts a step as made, since `start` is not npos.
    return start;
  }
  Number r = 0;
  if (x < kFactorialLimit) {
    r = Factorial(x);
  } else {
    error = "Overflow";
  }
  Record(worked, StepRule::kFactorial, segment, start, position + 1, r);
  // 3! goes back as the digit 6, while the other steps here write a token even for a whole value.
  return WritePostfixResult(segment, start, position + 1, r, WrittenBack(r));
}

std::size_t PercentStep(std::string& segment, std::size_t position, std::string& error,
                        WorkedOperation* worked) {
  const std::size_t start = OperandStart(segment, position, kPercentOperandEnd);
  const Number value = ValueBetween(segment, start, position) / 100;
  Record(worked, StepRule::kPercent, segment, start, position + 1, value);
  return WritePostfixToken(segment, start, position + 1, value, error);
}

// Minutes, or seconds marked "''", may follow the degree sign directly; digits
// that end in neither stay in the text as a factor.
std::size_t DegreeStep(std::string& segment, std::size_t position, std::string& error,
                       WorkedOperation* worked) {
  const std::size_t start = OperandStart(segment, position, kDegreeOperandEnd);
  Number v = ArcInRadians(ValueBetween(segment, start, position), 1);
  // The last character the angle takes. 1°30' ends on the mark and gives 1.5 degrees; 2°3 ends on
  // the degree sign, and the 3 gets a "*" before it.
  std::size_t end = position;
  if (IsDigitOrPointAt(segment, position + 1)) {
    const std::size_t k = DigitRunEnd(segment, position + 1);
    // The double mark is tested first, because the test for a single one would match its first
    // half.
    if (IsSecondsMark(segment, k)) {
      v += ArcInRadians(ValueBetween(segment, position + 1, k), 3600);
      end = k + 1;
    } else if (segment[k] == '\'') {
      v += ArcInRadians(ValueBetween(segment, position + 1, k), 60);
      end = k;
      if (IsDigitOrPointAt(segment, k + 1)) {
        const std::size_t j = DigitRunEnd(segment, k + 1);
        if (IsSecondsMark(segment, j)) {
          v += ArcInRadians(ValueBetween(segment, k + 1, j), 3600);
          end = j + 1;
        }
      }
    }
  }
  Record(worked, StepRule::kDegrees, segment, start, end + 1, v);
  return WritePostfixToken(segment, start, end + 1, v, error);
}

std::size_t MinuteStep(std::string& segment, std::size_t position, std::string& error,
                       WorkedOperation* worked) {
  const std::size_t start = OperandStart(segment, position, kMinuteOperandEnd);
  Number v = ArcInRadians(ValueBetween(segment, start, position), 60);
  std::size_t end = position;
  StepRule rule = StepRule::kMinutes;
  if (position + 1 < segment.size() && segment[position + 1] == '\'') {
    // 90'' was read above as 90 minutes; dividing by 60 once more makes it 0.025 degree.
    v /= 60;
    end = position + 1;
    rule = StepRule::kSeconds;
  } else if (IsDigitOrPointAt(segment, position + 1)) {
    const std::size_t k = DigitRunEnd(segment, position + 1);
    // 5'30'' adds 30 / 3600 to 5 / 60 degree; in 5'30 the 30 stays as a factor.
    if (IsSecondsMark(segment, k)) {
      v += ArcInRadians(ValueBetween(segment, position + 1, k), 3600);
      end = k + 1;
    }
  }
  Record(worked, rule, segment, start, end + 1, v);
  return WritePostfixToken(segment, start, end + 1, v, error);
}
