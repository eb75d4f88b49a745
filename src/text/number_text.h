#pragma once
// The standard number conversions, digit for digit: scientific and fixed
// text of a Number, and decimal text read back.

#include <string>
#include <string_view>

#include "text/number.h"

// 25 characters: sign or space, d.dddddddddddddddd, "E", sign, four digits.
// Seventeen significant digits at most.
// An infinity or NaN gives "Inf" or "NaN" after the sign, which no reader accepts.
std::string ScientificText(Number value);

// Fixed point with `decimals` decimals (taken as 0 to 17), rounded half away
// from zero as the seventeen significant digits write the value (536.85 gives
// 536.9 with one decimal), no padding; "-" before a value whose sign bit is set. Places past
// the seventeenth significant digit are zeros. Non-finite: "Inf", "-Inf", "NaN".
std::string FixedText(Number value, int decimals);

// The whole text must be: spaces or tabs, an optional sign, digits with an
// optional point (one digit at least), an optional E or e with an optional
// sign and digits. Otherwise the result is 0 and ok false. The result is the
// Number nearest to the decimal written (0.5 and 100 exactly), at any length;
// beyond the number range it is infinite or 0.
Number ReadDecimal(std::string_view text, bool& ok);

// ReadDecimal of `text` times 10^powerOfTen, rounded once: the reading of a
// mantissa and its exponent as one decimal.
Number ReadScaledDecimal(std::string_view text, int powerOfTen, bool& ok);
