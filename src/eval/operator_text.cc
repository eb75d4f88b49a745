#include "eval/operator_text.h"

#include <cmath>

#include "text/number_token.h"

bool NeedsOperatorAfter(std::string_view left) { return !left.empty() && !IsArithmeticOperator(left.back()); }

std::size_t BracketGroupBefore(const std::string& segment, std::size_t position) {
  if (position < 2 || segment[position - 1] != ']' || segment[position - 2] == '$') return std::string::npos;
  // A token inside the group has a "[" of its own, always followed by "$".
  for (std::size_t open = position - 1; open-- > 0;) {
    if (segment[open] == '[' && segment[open + 1] != '$') return open;
  }
  return std::string::npos;
}

std::string IntegerText(Number value) {
  // Below 10^17 the value fits a 64-bit integer exactly.
  return std::to_string(WholeNumber(value));
}

std::string WrittenBack(Number value) {
  return WritesAsDigits(value) ? IntegerText(value) : MakeToken(value);
}

void FailWhenNotFinite(Number& value, std::string& error) {
  if (std::isfinite(value)) return;
  value = 0;
  error = "Overflow";
}
