#pragma once
// Decimal text read back as the Number nearest to the decimal it writes.

#include <cstdint>
#include <string_view>

#include "text/number.h"

// The whole text must be: spaces or tabs, an optional sign, digits with an
// optional point (one digit at least), an optional E or e with an optional
// sign and digits. Otherwise the result is 0 and ok false. The result is the
// Number nearest to the decimal written (0.5 and 100 exactly), at any length;
// beyond the number range it is infinite or 0.
Number ReadDecimal(std::string_view text, bool& ok);

// ReadDecimal of `text` times 10^powerOfTen, rounded once: the reading of a
// mantissa and its exponent as one decimal.
Number ReadScaledDecimal(std::string_view text, int powerOfTen, bool& ok);

// A decimal of at most nineteen significant digits, held exactly: the
// significand times 10^exponent, negated when `negative`.
struct ExactDecimal {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// The decimal that ReadScaledDecimal rounds, without rounding it. False when
// the text does not match or writes more than nineteen significant digits.
bool ReadExactDecimal(std::string_view text, int powerOfTen, ExactDecimal& decimal);
