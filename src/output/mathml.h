#pragma once
// An expression line rendered as a MathML row.

#include <string>

// Lines ending with CR LF.
std::string ExpressionToMathML(const std::string& text);
