#include "eval/wide_number.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr long kOutOfRangeExponent = 16500;

// Splits a 64-bit mantissa into two halves of 32 bits, whose products are
// then exact (Veltkamp's splitting).
constexpr Number kSplitter = 4294967297.0L;  // 2^32 + 1

void Split(Number a, Number& high, Number& low) {
  const Number c = kSplitter * a;
  high = c - (c - a);
  low = a - high;
}

// a * b = product + error exactly (Dekker's product).
Number ProductError(Number a, Number b, Number product) {
  Number aHigh = 0, aLow = 0, bHigh = 0, bLow = 0;
  Split(a, aHigh, aLow);
  Split(b, bHigh, bLow);
  return ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// hi + lo with |lo| below half a unit of hi's last place, and hi in [1, 2).
WideNumber Normalized(Number sum, Number error, long exponent) {
  WideNumber w;
  w.hi = sum + error;
  w.lo = error - (w.hi - sum);
  const int shift = std::ilogb(w.hi);
  w.hi = std::scalbn(w.hi, -shift);
  w.lo = std::scalbn(w.lo, -shift);
  w.exponent = exponent + shift;
  return w;
}

}  // namespace

WideNumber Wide(Number value) { return Normalized(value, 0, 0); }

WideNumber Times(const WideNumber& a, const WideNumber& b) {
  const Number product = a.hi * b.hi;
  const Number error = ProductError(a.hi, b.hi, product) + (a.hi * b.lo + a.lo * b.hi);
  return Normalized(product, error, a.exponent + b.exponent);
}

WideNumber Divide(const WideNumber& a, const WideNumber& b) {
  const Number quotient = a.hi / b.hi;
  // What the first quotient leaves of a, divided once more.
  const Number product = quotient * b.hi;
  const Number remainder =
      (((a.hi - product) - ProductError(quotient, b.hi, product)) + a.lo) - quotient * b.lo;
  return Normalized(quotient, remainder / b.hi, a.exponent - b.exponent);
}

WideNumber RaisedTo(const WideNumber& base, std::uint64_t n) {
  WideNumber square = base;
  WideNumber power = Wide(1);
  while (true) {
    if (n % 2 == 1) power = Times(power, square);
    n /= 2;
    if (n == 0) return power;
    square = Times(square, square);
    // The bits left would take the power further out still.
    if (std::labs(square.exponent) > kOutOfRangeExponent) return square;
  }
}

WideNumber WideDecimal(const ExactDecimal& decimal) {
  const WideNumber significand = Wide(static_cast<Number>(decimal.significand));
  const WideNumber scale = RaisedTo(Wide(10), static_cast<std::uint64_t>(std::labs(decimal.exponent)));
  return decimal.exponent < 0 ? Divide(significand, scale) : Times(significand, scale);
}

Number Rounded(const WideNumber& value) {
  // Far beyond the range either way, the scaling gives infinity or 0.
  const long exponent = std::clamp(value.exponent, -100000L, 100000L);
  return std::scalbn(value.hi + value.lo, static_cast<int>(exponent));
}
