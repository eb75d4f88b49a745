#include "text/number_token.h"

#include <algorithm>
#include <array>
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

// Appends a token part with its sign as "_" for minus, a plus sign never
// written.
void AppendTokenPart(std::string& token, std::string_view part) {
  if (part.starts_with('+')) part.remove_prefix(1);
  if (part.starts_with('-')) {
    token += '_';
    part.remove_prefix(1);
  }
  token += part;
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
  return static_cast<int>(WholeNumber(std::clamp(exponent, -kExponentCap, kExponentCap)));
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

// A token's display before its neighbours are looked at: its value and its
// text, the power form when the exponent is not folded.
struct TokenShown {
  std::string token;
  int decimals = 0;
  Number value = 0;
  bool folded = false;
  std::string text;
};

// Fills `shown` in place: its strings keep their room from token to token.
void ShowToken(std::string_view token, int decimals, TokenShown& shown) {
  const TokenParts parts = ReadTokenParts(token);
  shown.token.assign(token);
  shown.decimals = decimals;
  // A folded exponent is read together with the mantissa, as TokenValue reads it.
  shown.folded = -decimals <= parts.exponent && parts.exponent <= kLargestFoldedExponent;
  shown.value = PartValue(parts.mantissa, shown.folded ? parts.exponent : 0);
  if (IsInteger(shown.value)) decimals = 0;
  std::string mantissa = FixedText(shown.value, decimals);
  shown.text =
      shown.folded ? std::move(mantissa) : PowerForm(shown.value, mantissa, parts.exponent, decimals);
}

// Every step of a line shows its tokens again, and each evaluation of a
// function text shows its abscissa's token several times: the displays of
// the last few tokens are kept, as the digits cost more than a comparison.
const TokenShown& RecentShowToken(std::string_view token, int decimals) {
  constexpr std::size_t kKept = 8;
  static std::array<TokenShown, kKept> kept;
  static std::size_t next = 0;
  for (const TokenShown& shown : kept) {
    if (shown.decimals == decimals && shown.token == token) return shown;
  }
  TokenShown& slot = kept[next];
  next = (next + 1) % kKept;
  ShowToken(token, decimals, slot);
  return slot;
}

// Appends the display of `token` to `shown`, the text displayed so far; `next`
// is the character after the token, or 0. A negative number right after "+"
// or "-" is shown by flipping that operator instead.
void AppendTokenDisplay(std::string& shown, std::string_view token, char next, int decimals) {
  const TokenShown& display = RecentShowToken(token, decimals);
  const std::string& mantissa = display.text;
  // Only a negative value takes its sign from the neighbours; an unreadable
  // mantissa that became no number shows as it is.
  if (!display.folded || !(display.value < 0)) {
    shown += mantissa;
    return;
  }
  if (IsPostfixMark(next)) {
    shown += '(';
    shown += mantissa;
    shown += ')';
    return;
  }
  if (shown.empty()) {
    shown += mantissa;
    return;
  }
  char& before = shown.back();
  switch (before) {
    case '*':
    case '/': shown += mantissa; return;
    case '+':
      before = '-';
      shown.append(mantissa, 1);
      return;
    case '-':
      before = '+';
      shown.append(mantissa, 1);
      return;
    default:  // "^", "(", ",", a letter: the sign must stay inside its own group
      shown += '(';
      shown += mantissa;
      shown += ')';
  }
}

}  // namespace

std::string MakeToken(Number value) {
  assert(std::isfinite(value));
  std::string text = ScientificText(value);
  // The sign's place holds a space for a plus; every space goes, and that
  // one is nearly always the only one.
  if (text.starts_with(' ')) text.erase(0, 1);
  if (text.find(' ') != std::string::npos) StripSpaces(text, 1);
  const std::string_view scientific(text);
  const std::size_t e = std::min(scientific.find('E'), scientific.size());
  std::string token;
  token.reserve(scientific.size() + 4);
  token += "[$";
  AppendTokenPart(token, scientific.substr(0, e));
  token += '$';
  if (e < scientific.size()) AppendTokenPart(token, scientific.substr(e + 1));
  token += "$]";
  return token;
}

Number TokenValue(std::string_view text) {
  bool ok = false;
  Number plain = ReadDecimal(text, ok);
  if (ok) return plain;
  if (text.starts_with("-[$")) return -TokenPartsValue(text.substr(1));
  if (text.starts_with("+[$")) return TokenPartsValue(text.substr(1));
  if (!text.starts_with('[')) return 0;
  return TokenPartsValue(text);
}

bool TokenDecimal(std::string_view text, ExactDecimal& decimal) {
  if (!text.starts_with('[') && !text.starts_with("-[") && !text.starts_with("+[")) {
    return ReadExactDecimal(text, 0, decimal);
  }
  const bool negated = text.starts_with('-');
  if (!text.starts_with('[')) text.remove_prefix(1);
  if (!text.starts_with("[$")) return false;
  const TokenParts parts = ReadTokenParts(text);
  // The mantissa's "_" as PartValue reads it: a sign after it is none.
  std::string_view mantissa = parts.mantissa;
  const bool negative = mantissa.starts_with('_');
  if (negative) mantissa.remove_prefix(1);
  if (mantissa.starts_with('-') || mantissa.starts_with('+')) return false;
  if (!ReadExactDecimal(mantissa, parts.exponent, decimal)) return false;
  decimal.negative = decimal.negative != (negative != negated);
  return true;
}

std::string ToDisplayText(std::string text, int decimals) {
  std::size_t start = text.find("[$");
  if (start == std::string::npos) return text;
  // Beyond the places that fixed point shows, no further exponent folds:
  // a small value would show as 0.
  decimals = std::min(decimals, kMostDecimals);
  // One pass: what is left of a token is displayed already, what is right of
  // it is still the text's own.
  std::string shown(text, 0, start);
  for (;;) {
    // The "$]" that closes this token; one standing before it closes nothing.
    const std::size_t close = text.find("$]", start + 1);
    if (close == std::string::npos) {
      shown.append(text, start);
      return shown;
    }
    const std::size_t end = close + 2;
    const char next = end < text.size() ? text[end] : '\0';
    AppendTokenDisplay(shown, std::string_view(text).substr(start, end - start), next, decimals);
    start = text.find("[$", end);
    shown.append(text, end, start == std::string::npos ? std::string::npos : start - end);
    if (start == std::string::npos) return shown;
  }
}

bool IsNumberText(std::string_view text) {
  bool ok = false;
  ReadDecimal(text, ok);
  if (ok) return true;
  std::string_view token = text;
  if (token.starts_with('-') || token.starts_with('+')) token.remove_prefix(1);
  if (!token.starts_with("[$") || !token.ends_with("$]")) return false;
  // Exactly the three "$" of a token: the digits between them are its parts.
  token = token.substr(2, token.size() - 4);
  const std::size_t dollar = token.find('$');
  if (dollar == std::string_view::npos || token.find('$', dollar + 1) != std::string_view::npos) return false;
  return IsTokenPart(token.substr(0, dollar)) && IsTokenPart(token.substr(dollar + 1));
}
