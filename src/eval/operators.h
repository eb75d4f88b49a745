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
