#pragma once
// The standard number conversions, digit for digit: scientific and fixed
// text of a Number, and decimal text read back.

#include <string>

#include "text/number.h"

// 25 characters: sign or space, d.dddddddddddddddd, "E", sign, four digits.
std::string ScientificText(Number value);

// Fixed point with `decimals` decimals (limited to 17), no padding.
std::string FixedText(Number value, int decimals);

// The whole text must be a decimal number; otherwise 0 and ok false.
Number ReadDecimal(const std::string& text, bool& ok);
