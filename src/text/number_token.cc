#include "text/number_token.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>

#include "text/characters.h"
#include "text/decimal_reading.h"
#include "text/number_text.h"
#include "text/text_helpers.h"

namespace {

// Exponents from -decimals up to this one are shown in fixed point.
constexpr int kLargestFoldedExponent = 16;

// The sign of a token part: "_" for minus, a plus sign never written.
std::string SignAsUnderscore(std::string part) {
  if (part.starts_with('+')) part.erase(0, 1);
  if (part.starts_with('-')) part[0] = '_';
  return part;
}

// A token taken apart: the mantissa's text and the exponent's value.
struct TokenParts {
  std::string_view mantissa;
  int exponent = 0;
};

// A token part with "_" for its minus sign, times 10^powerOfTen and rounded
// once; a part that cannot be read counts as 0.
Number PartValue(std::string_view part, int powerOfTen) {
  const bool negative = part.starts_with('_');
  if (negative) part.remove_prefix(1);
  // "_" is the part's only sign; a second one makes it unreadable.
  if (negative && (part.starts_with('-') || part.starts_with('+'))) return 0;
  bool ok = false;
  const Number value = ReadScaledDecimal(part, powerOfTen, ok);
  return negative ? -value : value;
}

// A decimal as ReadDecimal reads it, starting with a digit or the point, and
// an optional "_" before it.
bool IsTokenPart(std::string_view part) {
  if (part.starts_with('_')) part.remove_prefix(1);
  bool ok = false;
  ReadDecimal(part, ok);
  return ok && !part.empty() && IsDigitOrPoint(part[0]);
}

// Far past the range; it keeps an absurd exponent within an int.
constexpr Number kExponentCap = 1000000;

// An exponent that is no whole number cannot be read, and counts as 0.
int ExponentValue(std::string_view part) {
  const Number exponent = PartValue(part, 0);
  if (!IsInteger(exponent)) return 0;
  return static_cast<int>(std::clamp(exponent, -kExponentCap, kExponentCap));
}

// `token` begins with its "[$".
TokenParts ReadTokenParts(std::string_view token) {
  std::string_view rest = token.size() > 2 ? token.substr(2) : "";
  const std::size_t dollar = rest.find('$');
  TokenParts parts{rest.substr(0, dollar)};
  rest = dollar == std::string_view::npos ? "" : rest.substr(dollar + 1);
  rest.remove_suffix(std::min<std::size_t>(2, rest.size()));
  parts.exponent = ExponentValue(rest);
  return parts;
}

// The mantissa and the exponent read as one decimal, rounded once, so that a
// token reads back as the nearest Number to the decimal it writes.
Number TokenPartsValue(std::string_view token) {
  const TokenParts parts = ReadTokenParts(token);
  return PartValue(parts.mantissa, parts.exponent);
}

// A negative number before these needs parentheses to keep its sign.
bool IsPostfixMark(char c) { return c == '!' || c == '%' || c == '\'' || c == '^' || c == kDegreeSign; }

// "(m*10^e)". A mantissa that rounds up to 10 moves one place into the
// exponent: 9.99999 at 10^20 is shown as (1*10^21), not (10*10^20).
std::string PowerForm(Number mantissa, std::string mantissaText, int exponent, int decimals) {
  const std::string_view digits =
      std::string_view(mantissaText).substr(mantissaText.starts_with('-') ? 1 : 0);
  if (digits.starts_with("10")) {
    mantissaText = FixedText(mantissa / 10, decimals);
    ++exponent;
  }
  return "(" + mantissaText + "*10^" + FixedText(exponent, 0) + ")";
}

// The display of the token at [start, end) of `text`. A negative number right
// after "+" or "-" is shown by flipping that operator in `text` instead.
std::string TokenDisplay(std::string& text, std::size_t start, std::size_t end, int decimals) {
  const TokenParts parts = ReadTokenParts(std::string_view(text).substr(start, end - start));
  // A folded exponent is read together with the mantissa, as TokenValue reads it.
  const bool folded = -decimals <= parts.exponent && parts.exponent <= kLargestFoldedExponent;
  const Number value = PartValue(parts.mantissa, folded ? parts.exponent : 0);
  if (IsInteger(value)) decimals = 0;
  std::string mantissa = FixedText(value, decimals);

  if (!folded) return PowerForm(value, mantissa, parts.exponent, decimals);
  // Only a negative value takes its sign from the neighbours; an unreadable
  // mantissa that became no number shows as it is.
  if (!(value < 0)) return mantissa;
  if (end < text.size() && IsPostfixMark(text[end])) return "(" + mantissa + ")";
  if (start == 0) return mantissa;
  char& before = text[start - 1];
  switch (before) {
    case '*':
    case '/': return mantissa;
    case '+': before = '-'; return mantissa.substr(1);
    case '-': before = '+'; return mantissa.substr(1);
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
  if (text.starts_with("-[$")) return -TokenPartsValue(std::string_view(text).substr(1));
  if (text.starts_with("+[$")) return TokenPartsValue(std::string_view(text).substr(1));
  if (!text.starts_with('[')) return 0;
  return TokenPartsValue(text);
}

std::string ToDisplayText(std::string text, int decimals) {
  for (;;) {
    std::size_t start = text.find("[$");
    if (start == std::string::npos) return text;
    // The "$]" that closes this token; one standing before it closes nothing.
    std::size_t close = text.find("$]", start + 1);
    if (close == std::string::npos) return text;
    std::size_t end = close + 2;
    std::string display = TokenDisplay(text, start, end, decimals);
    text.replace(start, end - start, display);
  }
}

bool IsNumberText(const std::string& text) {
  bool ok = false;
  ReadDecimal(text, ok);
  if (ok) return true;
  std::string_view token(text);
  if (token.starts_with('-') || token.starts_with('+')) token.remove_prefix(1);
  if (!token.starts_with("[$") || !token.ends_with("$]")) return false;
  // Exactly the three "$" of a token: the digits between them are its parts.
  token = token.substr(2, token.size() - 4);
  const std::size_t dollar = token.find('$');
  if (dollar == std::string_view::npos || token.find('$', dollar + 1) != std::string_view::npos) return false;
  return IsTokenPart(token.substr(0, dollar)) && IsTokenPart(token.substr(dollar + 1));
}
