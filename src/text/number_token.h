#pragma once
// Number tokens: "[$" mantissa "$" exponent "$]", "_" for a minus sign,
// the text form of a full-precision number inside expression text.

#include <string>
#include <string_view>

#include "text/decimal_reading.h"
#include "text/number.h"

// REQUIRES: value is finite (asserted). The exponent has four digits at least.
std::string MakeToken(Number value);

// A token, a "-" or "+" before a token, or plain decimal text; anything else
// is 0, and so is a token part that cannot be read.
Number TokenValue(std::string_view text);

// The decimal that TokenValue reads in `text` and rounds, held exactly.
// False for text that TokenValue does not read as a number, and for a
// decimal of more than nineteen significant digits.
bool TokenDecimal(std::string_view text, ExactDecimal& decimal);

// True when `text` is one number as TokenValue reads it: plain decimal text,
// or a token whose parts are readable, with an optional sign before it.
bool IsNumberText(std::string_view text);

// Every token replaced, left to right, by fixed point with `decimals`
// places (at most kMostDecimals) or by the power form "(m*10^e)". A negative value shows with its
// neighbours in mind: after "+" or "-" that operator flips, before a postfix
// mark or after "^" it is put in parentheses.
std::string ToDisplayText(std::string text, int decimals);
