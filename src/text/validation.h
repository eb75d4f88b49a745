#pragma once
// Syntactic validation of a prepared expression (display text, explicit
// products).

#include <array>
#include <string>

bool IsValidExpression(std::string text);

// The message for a text that is no expression.
inline constexpr char kNotValidExpression[] = "This is not a valid expression.";

// Deepest parenthesis nesting that the bar tables cover.
inline constexpr int kMaxBarDepth = 100;

// For each parenthesis depth 0 to kMaxBarDepth: true when the next "|" at
// that depth closes an absolute value. Value-initialised, every bar opens.
using BarTable = std::array<bool, kMaxBarDepth + 1>;
