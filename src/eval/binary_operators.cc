#include "eval/binary_operators.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "eval/operator_text.h"
#include "eval/operators.h"
#include "eval/powers.h"
#include "text/characters.h"
#include "text/number_token.h"
#include "text/text_helpers.h"

namespace {

constexpr CharSet kNotBinaryOperand{"!%'()*+-/^|" DEGREE_SIGN_TEXT};

// `baseText` is the text of x1's operand, without its signs.
Number Compute(char op, Number x1, Number x2, std::string_view baseText, std::string& error) {
  switch (op) {
    case '*': return x1 * x2;
    case '+': return x1 + x2;
    case '-': return x1 - x2;
    case '/':
      if (x2 == 0) {
        error = "Division by zero.";
        return 0;
      }
      return x1 / x2;
    default: return Power(baseText, x1, x2, error);
  }
}

// A leading "-" and then a leading "+" at `position` are a sign; `position`
// moves past them. The "+" keeps the minus before it: -+5 is -5, and a
// group's value merged with its sign after a "-" is written that way.
Number ReadSign(const std::string& segment, std::size_t& position) {
  Number sign = 1;
  if (position < segment.size() && segment[position] == '-') {
    sign = -1;
    ++position;
  }
  if (position < segment.size() && segment[position] == '+') ++position;
  return sign;
}

// The operand from `position` up to the next arithmetic operator, leaving out
// the postfix marks and delimiters; `position` ends on that operator or at
// the end of the segment. Most operands are a number alone, read where
// they stand; `buffer` holds one that had marks left out.
std::string_view ReadOperand(const std::string& segment, std::size_t& position, std::string& buffer) {
  const std::size_t start = position;
  bool marked = false;
  for (; position < segment.size() && !IsArithmeticOperator(segment[position]); ++position) {
    marked = marked || IsOneOf(kNotBinaryOperand, segment[position]);
  }
  const std::string_view operand = std::string_view(segment).substr(start, position - start);
  if (!marked) return operand;
  buffer.assign(operand);
  std::erase_if(buffer, [](char c) { return IsOneOf(kNotBinaryOperand, c); });
  return buffer;
}

// A "-" before the left operand becomes its sign, so that 8-3*2 is read as
// 8 and -3*2; a power binds tighter than that sign.
std::size_t LeftOperandStart(const std::string& segment, std::size_t position) {
  for (std::size_t p = position; p-- > 0;) {
    if (!IsArithmeticOperator(segment[p])) continue;
    return segment[p] == '-' && segment[position] != '^' ? p : p + 1;
  }
  return 0;
}

// The text that takes the place of the operation. After an operand, whose
// text would otherwise take over the sign, a negative token is written as a
// subtraction and a positive value as an addition.
std::string ResultText(bool afterOperand, Number r) {
  std::string number;
  char sign = 0;
  if (WritesAsDigits(r)) {
    number = IntegerText(r);
  } else {
    if (r < 0 && afterOperand) {
      sign = '-';
      r = -r;
    }
    number = MakeToken(r);
  }
  if (sign == 0 && r >= 0 && afterOperand) sign = '+';
  if (sign != 0) number.insert(0, 1, sign);
  return number;
}

// A negative integer written after a "-" sign would read as two signs, the
// second of them an empty operand (-(-2)^3 gave --8, 10/-(-2)^3 10/--8): the
// two signs cancel. After an operand the "-" subtracts, and 2--2 reads right.
void CancelMinusSigns(std::string& segment, std::size_t resultStart) {
  if (resultStart == 0 || segment[resultStart - 1] != '-' || segment[resultStart] != '-') return;
  if (resultStart >= 2 && !IsArithmeticOperator(segment[resultStart - 2])) return;
  segment.erase(resultStart - 1, 2);
}

// The operation as its values read: a negative base of a power in brackets,
// as a bracket group holds it, with the sign inside them. A product or
// quotient whose left operand is read with the "-" of a difference before it
// (8-3*2) is told as the reader sees it, without that sign: 3*2 = 6.
WorkedOperation Worked(char op, Number x1, Number x2, Number r, bool subtracted) {
  const StepRule rule = op == '^'                ? StepRule::kPower
                        : op == '*' || op == '/' ? StepRule::kProduct
                                                 : StepRule::kSum;
  if (subtracted && rule == StepRule::kProduct) {
    x1 = -x1;
    r = -r;
  }
  const std::string base = op == '^' && x1 < 0 ? "[-" + WrittenBack(-x1) + "]" : WrittenBack(x1);
  return {rule, base + op + WrittenBack(x2), r};
}

}  // namespace

std::size_t BinaryStep(std::string& segment, std::size_t position, std::string& error,
                       WorkedOperation* worked) {
  // A bracketed base comes out in place: its "]", its "[" and the "-" after it.
  std::size_t bracketOpen = std::string::npos;
  if (segment[position] == '^') {
    bracketOpen = BracketGroupBefore(segment, position);
    if (bracketOpen != std::string::npos) {
      const std::size_t minus = bracketOpen + 1 < position - 1 && segment[bracketOpen + 1] == '-' ? 1 : 0;
      segment.erase(position - 1, 1);
      segment.erase(bracketOpen, 1 + minus);
      position -= 2 + minus;
    }
  }
  const bool negatedBase = bracketOpen != std::string::npos;
  std::string& s = segment;
  const std::size_t start = LeftOperandStart(s, position);
  std::size_t p = start;
  const Number sign1 = ReadSign(s, p);
  std::string buffer1;
  std::string buffer2;
  const std::string_view operand1 = ReadOperand(s, p, buffer1);
  if (p == s.size()) return std::string::npos;
  const char op = s[p++];
  const Number sign2 = ReadSign(s, p);
  const std::string_view operand2 = ReadOperand(s, p, buffer2);
  Number x1 = sign1 * TokenValue(operand1);
  if (negatedBase) x1 = -x1;
  const Number x2 = sign2 * TokenValue(operand2);
  Number r = Compute(op, x1, x2, operand1, error);
  FailWhenNotFinite(r, error);
  const bool afterOperand = NeedsOperatorAfter(std::string_view(s).substr(0, start));
  if (worked != nullptr) *worked = Worked(op, x1, x2, r, afterOperand && sign1 < 0);
  std::string result = ResultText(afterOperand, r);
  s.replace(start, p - start, result);
  CancelMinusSigns(s, start);
  // The sign before the result may have gone with it.
  return std::min(bracketOpen, start == 0 ? 0 : start - 1);
}
