#include "text/number_token.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "shell/settings.h"
#include "text/number_text.h"
#include "text/text_helpers.h"

namespace {

// ln 10, the nearest extended value.
// Exponents from -decimals up to this one are shown in fixed point.
constexpr int kLargestFoldedExponent = 16;

struct TokenParts {
  Number mantissa = 0;
  Number exponent = 0;
};

// Through the exponential function rather than repeated multiplication, so
// that every reader of a token gets the same value from the same text.
Number ScaleByPowerOfTen(Number mantissa, Number exponent) { return std::exp(exponent * kLn10) * mantissa; }

// The sign of a token part: "_" for minus, a plus sign never written.
std::string SignAsUnderscore(std::string part) {
  if (part.starts_with('+')) part.erase(0, 1);
  if (part.starts_with('-')) part[0] = '_';
  return part;
}

std::string SignAsMinus(std::string part) {
  if (part.starts_with('_')) part[0] = '-';
  return part;
}

Number ReadOrZero(const std::string& text) {
  bool ok = false;
  return ReadDecimal(text, ok);
}

// `token` begins with its "[$"; a part that cannot be read counts as 0.
TokenParts ReadTokenParts(const std::string& token) {
  std::string rest = token.size() > 2 ? token.substr(2) : "";
  std::size_t dollar = rest.find('$');
  std::string mantissa = rest.substr(0, dollar);
  rest = dollar == std::string::npos ? "" : rest.substr(dollar + 1);
  rest = SignAsMinus(rest);
  rest.erase(rest.size() - std::min<std::size_t>(2, rest.size()));
  return {ReadOrZero(SignAsMinus(mantissa)), ReadOrZero(rest)};
}

Number TokenPartsValue(const std::string& token) {
  TokenParts parts = ReadTokenParts(token);
  return ScaleByPowerOfTen(parts.mantissa, parts.exponent);
}

// A negative number before these needs parentheses to keep its sign.
bool IsPostfixMark(char c) { return c == '!' || c == '%' || c == '\'' || c == '^' || c == '\xF8'; }

// The display of the token at [start, end) of `text`. A negative number right
// after "+" or "-" is shown by flipping that operator in `text` instead.
std::string TokenDisplay(std::string& text, std::size_t start, std::size_t end) {
  TokenParts parts = ReadTokenParts(text.substr(start, end - start));
  int decimals = settings.decimals & 0xFF;
  if (-decimals <= parts.exponent && parts.exponent <= kLargestFoldedExponent) {
    parts.mantissa = ScaleByPowerOfTen(parts.mantissa, parts.exponent);
    parts.exponent = 0;
  }
  if (parts.mantissa == std::trunc(parts.mantissa)) decimals = 0;
  std::string mantissa = FixedText(parts.mantissa, decimals);

  if (parts.exponent != 0) return "(" + mantissa + "*10^" + FixedText(parts.exponent, 0) + ")";
  // Only a negative value takes its sign from the neighbours; an unreadable
  // mantissa that became no number shows as it is.
  if (!(parts.mantissa < 0)) return mantissa;
  if (end < text.size() && IsPostfixMark(text[end])) return "(" + mantissa + ")";
  if (start == 0) return mantissa;
  char& before = text[start - 1];
  switch (before) {
    case '*':
    case '/':
      return mantissa;
    case '+':
      before = '-';
      return mantissa.substr(1);
    case '-':
      before = '+';
      return mantissa.substr(1);
    default:  // "^", "(", ",", a letter: the sign must stay inside its own group
      return "(" + mantissa + ")";
  }
}

}  // namespace

std::string MakeToken(Number value) {
  assert(std::isfinite(value));
  std::string text = ScientificText(value);
  StripSpaces(text, 1);
  text = SignAsUnderscore(std::move(text));
  std::size_t e = text.find('E');
  std::string exponent = e == std::string::npos ? "" : SignAsUnderscore(text.substr(e + 1));
  return "[$" + text.substr(0, e) + "$" + exponent + "$]";
}

Number TokenValue(const std::string& text) {
  bool ok = false;
  Number plain = ReadDecimal(text, ok);
  if (ok) return plain;
  if (text.starts_with("-[$")) return -TokenPartsValue(text.substr(1));
  if (!text.starts_with('[')) return 0;
  return TokenPartsValue(text);
}

std::string ToDisplayText(std::string text) {
  for (;;) {
    std::size_t start = text.find("[$");
    if (start == std::string::npos) return text;
    // The "$]" that closes this token; one standing before it closes nothing.
    std::size_t close = text.find("$]", start + 1);
    if (close == std::string::npos) return text;
    std::size_t end = close + 2;
    std::string display = TokenDisplay(text, start, end);
    text.replace(start, end - start, display);
  }
}
