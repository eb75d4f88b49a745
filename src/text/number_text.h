#pragma once
// The standard number conversions, digit for digit: scientific and fixed
// text of a Number. Decimal text is read back by text/decimal_reading.h.

#include <string>

#include "text/number.h"

// 25 characters: sign or space, d.dddddddddddddddd, "E", sign, four digits.
// Seventeen significant digits at most.
// An infinity or NaN gives "Inf" or "NaN" after the sign, which no reader accepts.
std::string ScientificText(Number value);

// The most decimals that fixed-point text shows.
inline constexpr int kMostDecimals = 17;

// Fixed point with `decimals` decimals (taken as 0 to kMostDecimals), rounded half away
// from zero as the seventeen significant digits write the value (536.85 gives
// 536.9 with one decimal), no padding; "-" before a value whose sign bit is set. Places past
// the seventeenth significant digit are zeros. Non-finite: "Inf", "-Inf", "NaN".
std::string FixedText(Number value, int decimals);

// True when `a` differs from `b` by at most 2*10^-16 of b: as much as the
// seventeen-digit tokens of a step or two before (PI*38/12, 390°) move a
// value that is meant as b. REQUIRES: both are finite.
bool AgreeToSeventeenDigits(Number a, Number b);
