#pragma once
// The rewrites that widen what a user may type: the extended syntax
// (** and x++ / x--) and the explicit "*" of juxtaposed operands.

#include <string>

// The first position (1-based) of the operand that ends at position p; a p
// outside the text counts as its nearest end.
int OperandStart(const std::string& text, int p);

// "**" to "^", x++ to (x+1), x-- to (x-1).
std::string ApplyExtendedSyntax(std::string text);

// A "*" wherever two operands stand side by side; used for validation only.
std::string InsertImplicitProducts(std::string text);
