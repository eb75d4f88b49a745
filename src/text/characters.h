#pragma once
// The characters of code page 437 that the expressions use beyond ASCII.

// The degree mark of an angle (°), one of the postfix marks.
inline constexpr char kDegreeSign = '\xF8';
// The same inside a string literal, which it is joined to at compile time.
#define DEGREE_SIGN_TEXT "\xF8"
