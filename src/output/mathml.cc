#include "output/mathml.h"

#include <cstddef>

#include "text/rewrites.h"

namespace {

constexpr char kDegreeSign = '\xF8';
constexpr char kLineEnd[] = "\r\n";

// Numbers and script lines are copied unchecked, so a "<" or "&" in them
// would break the document. XML forbids the control characters below the
// space but tab, line feed and carriage return, and the last two would split
// an element's line: a script line may hold any, and all but the tab are left
// out.
std::string EscapedText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') continue;
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string Element(const std::string& tag, const std::string& content) {
  return "<" + tag + ">" + EscapedText(content) + "</" + tag + ">" + kLineEnd;
}

std::string Line(const std::string& tag) { return tag + kLineEnd; }

// Positions count from 1, as in OperandEnd; beyond the end At gives '\0',
// which matches nothing.
int Length(const std::string& text) { return static_cast<int>(text.size()); }

char At(const std::string& text, int p) {
  return p >= 1 && p <= Length(text) ? text[static_cast<std::size_t>(p - 1)] : '\0';
}

std::string Slice(const std::string& text, int first, int last) {
  if (last < first) return std::string();
  return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// Position of the ")" that closes the "(" at p, or 0 when there is none.
int MatchingParenthesis(const std::string& text, int p) {
  int depth = 0;
  for (int q = p; q <= Length(text); ++q) {
    if (At(text, q) == '(') ++depth;
    if (At(text, q) == ')' && --depth == 0) return q;
  }
  return 0;
}

// Position of the closer of the group opened at p; nested parenthesis groups
// are stepped over, and an unclosed group ends at the last character.
int GroupCloser(const std::string& text, int p) {
  char closer = At(text, p) == '(' ? ')' : '|';
  for (int q = p + 1; q <= Length(text); ++q) {
    if (At(text, q) == closer) return q;
    if (At(text, q) == '(') {
      q = MatchingParenthesis(text, q);
      if (q == 0) break;
    }
  }
  return Length(text);
}

std::string ClosedPowers(int powerDepth) {
  std::string closing;
  for (int i = 0; i < powerDepth; ++i) closing += Line("</mrow>") + Line("</msup>");
  return closing;
}

std::string Fence(char fence) { return Element("mo", std::string(1, fence)); }

}  // namespace

std::string ExpressionToMathML(const std::string& text) {
  std::string result = Line("<mrow>");
  bool inPower = false;
  bool wrapBase = false;
  int powerDepth = 0;
  int expStart = 0;
  bool groupAfterName = true;
  std::size_t baseStart = result.size();
  int p = 0;
  while (p < Length(text)) {
    ++p;
    if (IsAsciiLetter(At(text, p))) {
      wrapBase = true;
      groupAfterName = true;
      baseStart = result.size();
      int first = p;
      while (IsAsciiLetter(At(text, p))) ++p;
      result += Element("mi", Slice(text, first, p - 1));
    }
    if (IsDigit(At(text, p))) {
      wrapBase = false;
      baseStart = result.size();
      int last = OperandEnd(text, p);
      result += Element("mn", Slice(text, p, last));
      p = last;
    }
    char c = At(text, p);
    // A sign directly after "^" belongs to the exponent.
    if (inPower && (c == '*' || c == '/' || ((c == '+' || c == '-') && p > expStart + 1))) {
      result += ClosedPowers(powerDepth);
      inPower = false;
      powerDepth = 0;
    }
    bool postfix = c == '!' || c == '%' || c == '\'' || c == kDegreeSign;
    if (postfix) wrapBase = true;
    if (c == kDegreeSign) {
      result += Element("mtext", "o");
    } else if (postfix) {
      result += Element("mo", std::string(1, c));
    } else if (c == '*' || c == '+' || c == '-' || c == '/') {
      result += Element("mo", std::string(1, c));
      // A "^" with no operand of its own (in an unvalidated script line) has
      // an empty base: the superscript must not reach back over this sign
      // into elements already closed.
      baseStart = result.size();
    }
    if (c == '(' || c == '|') {
      // A name's first group is its argument: the name already asked for a
      // wrapped base.
      if (groupAfterName) {
        groupAfterName = false;
      } else {
        wrapBase = false;
      }
      int closer = GroupCloser(text, p);
      char closingFence = c == '(' ? ')' : '|';
      baseStart = result.size();
      result += Line("<mrow>") + Fence(c) + ExpressionToMathML(Slice(text, p + 1, closer - 1)) +
                Fence(closingFence) + Line("</mrow>");
      p = closer;
    }
    if (At(text, p) == '^') {
      inPower = true;
      ++powerDepth;
      expStart = p;
      if (wrapBase) {
        result.insert(baseStart, Line("<mrow>"));
        result += Line("</mrow>");
      }
      result.insert(baseStart, Line("<msup>"));
      result += Line("<mrow>");
      baseStart = result.size();
    }
  }
  if (inPower) result += ClosedPowers(powerDepth);
  return result + Line("</mrow>");
}
