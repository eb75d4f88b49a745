#pragma once
// A number held to about twice the precision of Number, for long products
// (integer powers, counts) whose roundings would otherwise add up in the
// last digits shown.

#include <cstdint>

#include "text/decimal_reading.h"
#include "text/number.h"

// The unevaluated sum hi + lo, times 2^exponent. Every operation leaves hi
// in [1, 2), so `exponent` is the value's binary exponent, and a product of
// thousands of factors neither overflows nor underflows before it is
// rounded. Any finite hi other than 0 serves as an operand.
struct WideNumber {
  Number hi = 1;
  Number lo = 0;
  long exponent = 0;
};

// REQUIRES: `value` is finite and not 0.
WideNumber Wide(Number value);

// The product and the quotient, each with a relative error of about 2^-120.
WideNumber Times(const WideNumber& a, const WideNumber& b);
WideNumber Divide(const WideNumber& a, const WideNumber& b);

// base^n by squaring: at most 64 squares and 64 products, each rounded to
// about 2^-120, though the error of a square doubles with every squaring
// after it. Exact for integer powers below 2^128. Once a square has left the
// range of Number by far (beyond 2^16500 or below 2^-16500, where neither
// the power nor its reciprocal is a Number), that square is given instead.
WideNumber RaisedTo(const WideNumber& base, std::uint64_t n);

// The magnitude of `decimal`, exact where it is an integer below 2^128.
// REQUIRES: its significand is not 0.
WideNumber WideDecimal(const ExactDecimal& decimal);

// The Number nearest to `value` (rounded twice at most, so within one unit
// of the last place): infinite beyond the range, 0 below it. The sign is
// that of hi.
Number Rounded(const WideNumber& value);
