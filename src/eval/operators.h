#pragma once
// The operator step: one operation per comma-separated segment of a text
// without groups, computed in Number and written back as text.

#include <string>

#include "eval/wide_number.h"
#include "text/number.h"

// True when an operation was made in some segment or an error occurred
// (`error` then holds the message, without the "Error: " prefix); false when
// nothing was left to do, with `text` unchanged.
bool OperatorStep(std::string& text, std::string& error);

// x! for x = -0.5 and non-negative integers and half-integers.
Number Factorial(Number x);

// base raised to an integer exponent, as below. REQUIRES: base is not 0.
Number IntegerPower(Number base, Number exponent);

// (-1)^n |base|^n for an integer exponent n and negative = base < 0, with
// |base| given to twice the precision: within a unit of the last place,
// exact where the power is an integer that Number holds, infinite or 0
// where it leaves the range. From 2^64 on, where n is even, through
// logarithms.
Number IntegerPower(const WideNumber& magnitude, bool negative, Number exponent);

// |base|^n in twice the precision, for an integer n with |n| < 2^64: at most
// 64 squares and 64 products (WideNumber's Power), after one look for an
// interrupt.
WideNumber WholePower(const WideNumber& magnitude, Number n);
