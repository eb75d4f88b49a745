#pragma once
// The operator step: one operation per comma-separated segment of a text
// without groups, computed in Number and written back as text.

#include <string>

#include "text/number.h"

// True when an operation was made in some segment or an error occurred
// (`error` then holds the message, without the "Error: " prefix); false when
// nothing was left to do, with `text` unchanged.
bool OperatorStep(std::string& text, std::string& error);

// x! for x = -0.5 and non-negative integers and half-integers.
Number Factorial(Number x);

// base raised to an integer exponent by repeated multiplication, one for
// each unit of the exponent until the product's magnitude stops changing.
// A Ctrl+C stops the count early; the value is then of no use, and the
// driver's check right after every operator step drops it.
// REQUIRES: |exponent| < 2^31.
Number IntegerPower(Number base, Number exponent);
