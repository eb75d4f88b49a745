#pragma once
// Syntactic validation of a prepared expression (display text, explicit
// products).

#include <string>

bool IsValidExpression(std::string text);

// Deepest parenthesis nesting that the bar tables cover.
inline constexpr int kMaxBarDepth = 100;
