#include "eval/trigonometry.h"

#include <array>
#include <cmath>

#include "eval/wide_number.h"
#include "text/number_text.h"

namespace {

constexpr char kOverflow[] = "Error: Overflow.";

// pi is kPi + kPiLow to about 128 bits.
constexpr Number kPiLow = -5.0165576126683320235573e-20L;
constexpr Number kTwelfthsPerRadian = 12 / kPi;
// The larger an argument, the coarser its seventeen digits, and the more
// often an argument meant as itself (COS(1E15)) lies that close to some
// multiple of pi/12 by chance: below 10^9 radians one in 10^7 at most, and
// its value would move by less than 10^-7.
constexpr Number kLargestExactAngle = 1e9L;

constexpr signed char kNone = 9;
constexpr signed char kPole = 8;

// Twice the sine of k*pi/12, for k = 0 to 23, where that is an integer.
constexpr std::array<signed char, 24> kTwiceSine = {0,     kNone, 1,  kNone, kNone, kNone, 2,  kNone,
                                                    kNone, kNone, 1,  kNone, 0,     kNone, -1, kNone,
                                                    kNone, kNone, -2, kNone, kNone, kNone, -1, kNone};

// The tangent of k*pi/12, for k = 0 to 11, where that is an integer or a pole.
constexpr std::array<signed char, 12> kTangent = {0,     kNone, kNone, 1,  kNone, kNone,
                                                  kPole, kNone, kNone, -1, kNone, kNone};

// k mod 24 when x agrees to seventeen digits with k*pi/12 for an integer k
// other than 0, or -1. The library's functions are exact at 0 already.
int TwelfthsOfPi(Number x) {
  if (x == 0 || !(std::fabs(x) < kLargestExactAngle)) return -1;
  const Number twelfths = x * kTwelfthsPerRadian;
  const Number k = std::rint(twelfths);
  // Seventeen digits place x far closer to k*pi/12 than this; most
  // arguments are turned away here, before any digits are written.
  if (k == 0 || std::fabs(twelfths - k) > 1e-12L * std::fabs(k)) return -1;
  const WideNumber angle = Divide(Times(Wide(k), WideNumber{kPi, kPiLow, 0}), Wide(12));
  if (!AgreeToSeventeenDigits(x, Rounded(angle))) return -1;
  const int twentyFourths = static_cast<int>(std::fmod(k, 24));
  return twentyFourths < 0 ? twentyFourths + 24 : twentyFourths;
}

// The exact sine at `twelfths` (k mod 24), when it has one.
bool ExactSine(int twelfths, Number& value) {
  if (twelfths < 0 || kTwiceSine[twelfths] == kNone) return false;
  value = kTwiceSine[twelfths] / 2.0L;
  return true;
}

// Only an exact zero of the denominator fails: near the poles the quotient
// is merely large.
Number Quotient(Number numerator, Number denominator, std::string& error) {
  if (denominator == 0) {
    error = kOverflow;
    return 0;
  }
  return numerator / denominator;
}

// The tangent at `twelfths` (k mod 12, or -1) when it is exact there, the
// quotient otherwise.
Number TangentOr(int twelfths, Number numerator, Number denominator, std::string& error) {
  if (twelfths < 0 || kTangent[twelfths] == kNone) return Quotient(numerator, denominator, error);
  if (kTangent[twelfths] == kPole) return Quotient(1, 0, error);
  return kTangent[twelfths];
}

}  // namespace

Number Sine(Number x) {
  Number value = 0;
  return ExactSine(TwelfthsOfPi(x), value) ? value : std::sin(x);
}

Number Cosine(Number x) {
  const int twelfths = TwelfthsOfPi(x);
  Number value = 0;
  return ExactSine(twelfths < 0 ? -1 : (twelfths + 6) % 24, value) ? value : std::cos(x);
}

Number Tangent(Number x, std::string& error) {
  const int twelfths = TwelfthsOfPi(x);
  return TangentOr(twelfths < 0 ? -1 : twelfths % 12, std::sin(x), std::cos(x), error);
}

// cot x = tan(pi/2 - x).
Number Cotangent(Number x, std::string& error) {
  const int twelfths = TwelfthsOfPi(x);
  return TangentOr(twelfths < 0 ? -1 : (18 - twelfths % 12) % 12, std::cos(x), std::sin(x), error);
}

Number Secant(Number x, std::string& error) { return Quotient(1, Cosine(x), error); }
Number Cosecant(Number x, std::string& error) { return Quotient(1, Sine(x), error); }
