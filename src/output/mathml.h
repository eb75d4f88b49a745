#pragma once
// An expression line rendered as MathML.

#include <string>
#include <vector>

// The MathML row of a whole line, lines ending with CR LF.
std::string ExpressionToMathML(const std::string& text);

// One inline formula of a line: the part of the line's text it draws, and
// its MathML row.
struct FormulaPiece {
  std::string text;
  std::string markup;
};

// Lines up to this many characters are one formula.
inline constexpr std::size_t kLongestWholeFormula = 24;

// The line as formulas a narrow page or a printed one can wrap between, each
// a row of its own whose text is its part of the line. A longer line is cut
// before a binary operator or after a comma, every kLongestWholeFormula / 2
// characters or so, in any group but an exponent or a power's base; the
// rows of the groups a cut stands in are closed before it and opened again
// after it. A non-empty `assignedName` is drawn as "NAME = " before the line,
// and its text is part of the first piece's.
std::vector<FormulaPiece> ExpressionToFormulas(const std::string& text, const std::string& assignedName = "");
