#include "eval/powers.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/console.h"
#include "text/number_text.h"
#include "text/number_token.h"

namespace {

constexpr Number kTwoToThe64 = 18446744073709551616.0L;

// A look at the keyboard before a power, as all long work takes one. The
// squares are quick, and after a Ctrl+C the driver's check drops the step.
void LookForInterrupt() {
  std::string ignored;
  CheckForInterrupt(ignored);
}

// |base|^n in twice the precision, for an integer n with |n| < 2^64.
WideNumber WholePower(const WideNumber& magnitude, Number n) {
  LookForInterrupt();
  const WideNumber power = RaisedTo(magnitude, static_cast<std::uint64_t>(std::fabs(n)));
  return n < 0 ? Divide(Wide(1), power) : power;
}

// The largest denominator of an exponent of a negative base: decimal
// fractions of up to seven places with an odd denominator (5^7 = 78125)
// stay within it, and an exponent meant as no fraction agrees with one
// of them by chance about once in a million.
constexpr Number kLargestDenominator = 100000;

// Finds the fraction p/q in lowest terms, q up to kLargestDenominator, that
// x agrees with to seventeen digits. Such a fraction lies so close to x that
// it is one of the convergents of x's continued fraction, which are tried in
// turn, and no other fraction of such denominators lies as close.
bool FindFraction(Number x, Number& numerator, Number& denominator) {
  Number p = std::floor(x), q = 1;
  Number previousP = 1, previousQ = 0;
  Number rest = x - p;
  while (!AgreeToSeventeenDigits(x, p / q)) {
    if (rest == 0) return false;
    rest = 1 / rest;
    const Number term = std::floor(rest);
    rest -= term;
    const Number nextP = term * p + previousP;
    const Number nextQ = term * q + previousQ;
    if (nextQ > kLargestDenominator) return false;
    previousP = std::exchange(p, nextP);
    previousQ = std::exchange(q, nextQ);
  }
  numerator = p;
  denominator = q;
  return true;
}

// The magnitude of the base x1 as its text writes it: a power multiplies
// the rounding error of the Number by the exponent.
WideNumber BaseMagnitude(std::string_view text, Number x1) {
  ExactDecimal decimal;
  if (TokenDecimal(text, decimal) && decimal.significand != 0) return WideDecimal(decimal);
  return Wide(std::fabs(x1));
}

// x^f for 0 < |f| <= 1/2, as 2^(e f) m^f with x = m 2^e and m in [1, 2):
// e f is split exactly into an integer and a rest, so that the power of a
// large x keeps the digits that f ln x would lose.
Number SmallPower(Number x, Number f) {
  const int e = std::ilogb(x);
  const Number mantissaPower = std::exp(f * std::log(std::scalbn(x, -e)));
  if (e == 0) return mantissaPower;
  const WideNumber product = Times(Wide(e), Wide(f));
  const Number high = std::scalbn(product.hi, static_cast<int>(product.exponent));
  const Number low = std::scalbn(product.lo, static_cast<int>(product.exponent));
  const Number whole = std::rint(high);
  return std::scalbn(std::exp2((high - whole) + low) * mantissaPower, static_cast<int>(whole));
}

// |x|^n |x|^f, with n the integer nearest y: the whole power from the
// decimal of the base in twice the precision, the rest small.
[[gnu::noinline]] Number WideFractionalPower(std::string_view baseText, Number x, Number y) {
  const Number n = std::rint(y);
  return Rounded(Times(WholePower(BaseMagnitude(baseText, x), n), Wide(SmallPower(std::fabs(x), y - n))));
}

// |x|^y for y not an integer, `baseText` the text of x. Where y and y ln|x|
// are small, exp(y ln|x|) is within a few units of the last place: its
// product, its two functions and the rounding of the base each count about
// once, and it costs a tenth of the wide way (INT("X^X",1,2) takes 5001 of
// them).
Number FractionalPower(std::string_view baseText, Number x, Number y) {
  const Number logarithm = y * std::log(std::fabs(x));
  if (std::fabs(y) <= 2 && std::fabs(logarithm) <= 2) return std::exp(logarithm);
  return WideFractionalPower(baseText, x, y);
}

}  // namespace

// The power rule. A negative base has a real power only where the
// exponent, to the seventeen digits it is held to, is a fraction p/q with q
// odd: then it is (-1)^p |x1|^(p/q).
Number Power(std::string_view baseText, Number x1, Number x2, std::string& error) {
  if (x1 == 0) {
    if (x2 <= 0) error = "Zero with bad esponent.";
    return 0;
  }
  if (IsInteger(x2)) {
    // Most powers are squares; a square of the Number rounds once, as close
    // as the wide way gets, and needs no reading of the text.
    if (x2 == 2) return x1 * x1;
    return IntegerPower(BaseMagnitude(baseText, x1), x1 < 0, x2);
  }
  if (x1 > 0) return FractionalPower(baseText, x1, x2);
  Number p = 0, q = 0;
  if (!FindFraction(x2, p, q) || std::fmod(q, 2) == 0) {
    error = "Cannot calculate exponential.";
    return 0;
  }
  const Number magnitude = FractionalPower(baseText, x1, x2);
  return std::fmod(p, 2) == 0 ? magnitude : -magnitude;
}

Number IntegerPower(Number base, Number exponent) {
  return IntegerPower(Wide(std::fabs(base)), base < 0, exponent);
}

Number IntegerPower(const WideNumber& magnitude, bool negative, Number exponent) {
  const Number n = std::fabs(exponent);
  // Every integer of Number from 2^64 on is even, and its power is a Number
  // only for a base within a few units of the last place of 1.
  if (n >= kTwoToThe64) return std::exp(exponent * std::log(Rounded(magnitude)));
  const Number r = Rounded(WholePower(magnitude, exponent));
  return negative && std::fmod(n, 2) == 1 ? -r : r;
}
