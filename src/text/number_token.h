#pragma once
// Number tokens: "[$" mantissa "$" exponent "$]", "_" for a minus sign,
// the text form of a full-precision number inside expression text.

#include <string>

#include "text/number.h"

// REQUIRES: value is finite.
std::string MakeToken(Number value);

// A token, a "-" before a token, or plain decimal text; anything else is 0.
Number TokenValue(const std::string& text);

// Every token replaced by its display text with the current decimals.
std::string ToDisplayText(std::string text);
