#pragma once
// Powers: the power rule of the ^ operator, and integer powers exact or
// within a unit of the last place.

#include <string>
#include <string_view>

#include "eval/wide_number.h"
#include "text/number.h"

// x1^x2, `baseText` the text of x1's operand without its signs: its decimal
// is the base of a power with an integer exponent. A negative base has a
// power only where x2, to its seventeen digits, is a fraction p/q with q odd
// and at most 100000; elsewhere, and for 0 to an exponent not above 0,
// `error` holds the message and the result is 0.
Number Power(std::string_view baseText, Number x1, Number x2, std::string& error);

// base raised to an integer exponent, as below. REQUIRES: base is not 0.
Number IntegerPower(Number base, Number exponent);

// (-1)^n |base|^n for an integer exponent n and negative = base < 0, with
// |base| given to twice the precision: by squaring in that precision, at
// most 64 squares and 64 products after one look for an interrupt, within a
// unit of the last place, exact where the power is an integer that Number
// holds, infinite or 0 where it leaves the range. From 2^64 on, where n is
// even, through logarithms.
Number IntegerPower(const WideNumber& magnitude, bool negative, Number exponent);
