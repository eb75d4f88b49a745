#pragma once
// The rewrites between validation and evaluation, and the operand scan they
// share with the MathML rendering.

#include <string>

// The last position (1-based) of the operand that starts at position p;
// 0 for an empty text.
int OperandEnd(const std::string& text, int p);

// Removes the "*" between a factor and a group, call or absolute value.
std::string StripProductSigns(std::string text);

// Unary plus, leading zeros and trailing zeros; with `trailingZerosOnly`
// only the trailing zeros after a decimal point.
std::string TidyNumberText(std::string text, bool trailingZerosOnly);
