#pragma once
// The rewrites between validation and evaluation, and the operand scan they
// share with the MathML rendering.

#include <string>

#include "text/text_helpers.h"

// The characters that end an operand: ! % ' ( ) * + - / ^ | and the degree
// sign. Digits, the point, letters, "," and the characters of a number token
// are not among them, so a token counts as one operand.
inline bool IsOperandDelimiter(char c) { return IsOneOf("!%'()*+-/^|\xF8", c); }

// The last position (1-based) of the operand that starts at position p;
// 0 for an empty text.
int OperandEnd(const std::string& text, int p);

// Removes the "*" between a factor and a group, call or absolute value.
std::string StripProductSigns(std::string text);

// Unary plus, leading zeros and trailing zeros; with `trailingZerosOnly`
// only the trailing zeros after a decimal point.
std::string TidyNumberText(std::string text, bool trailingZerosOnly);
