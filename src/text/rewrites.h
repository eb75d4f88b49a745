#pragma once
// The rewrites between validation and evaluation, and the operand scan they
// share with the MathML rendering.

#include <string>

#include "text/characters.h"
#include "text/text_helpers.h"

// The characters that end an operand: ! % ' ( ) * + - / ^ | and the degree
// sign. Digits, the point, letters, "," and the characters of a number token
// are not among them, so a token counts as one operand.
inline bool IsOperandDelimiter(char c) { return IsOneOf("!%'()*+-/^|" DEGREE_SIGN_TEXT, c); }

// The last position (1-based) of the operand that starts at position p;
// 0 for an empty text.
int OperandEnd(const std::string& text, int p);

// Both rewrites change the text in place: a line goes from stage to stage
// of the pipeline without being moved in and out of each.

// Removes the "*" between a factor and a group, call or absolute value.
void StripProductSigns(std::string& text);

// Unary plus, leading zeros and trailing zeros; with `trailingZerosOnly`
// only the trailing zeros after a decimal point.
void TidyNumberText(std::string& text, bool trailingZerosOnly);
