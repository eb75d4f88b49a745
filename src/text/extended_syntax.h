#pragma once
// The rewrites that widen what a user may type: the extended syntax
// (** and x++ / x--) and the explicit "*" of juxtaposed operands.

#include <string>
#include <string_view>

// The characters that end an operand: ! % ' ( ) * + - / ^ | and the degree
// sign. Digits, the point, letters, "," and the characters of a number token
// are not among them, so a token counts as one operand.
inline bool IsOperandDelimiter(char c) {
  return std::string_view("!%'()*+-/^|\xF8").find(c) != std::string_view::npos;
}

// The first position (1-based) of the operand that ends at position p; a p
// outside the text counts as its nearest end.
int OperandStart(const std::string& text, int p);

// "**" to "^", x++ to (x+1), x-- to (x-1).
std::string ApplyExtendedSyntax(std::string text);

// A "*" wherever two operands stand side by side; used for validation only.
std::string InsertImplicitProducts(std::string text);
