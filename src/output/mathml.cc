#include "output/mathml.h"

#include <cstddef>

#include "text/rewrites.h"

namespace {

constexpr char kDegreeSign = '\xF8';
constexpr char kLineEnd[] = "\r\n";

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Numbers and script lines are copied unchecked, so a "<" or "&" in them
// would break the document.
std::string EscapedText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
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

// Walks the text with positions counted from 1, as OperandEnd does.
class Scan {
 public:
  explicit Scan(const std::string& text) : text_(text) {}
  int Length() const { return static_cast<int>(text_.size()); }
  // The character at p, or '\0' beyond the end, which matches nothing.
  char At(int p) const { return p >= 1 && p <= Length() ? text_[static_cast<std::size_t>(p - 1)] : '\0'; }
  std::string Slice(int first, int last) const {
    return last < first ? std::string() : text_.substr(static_cast<std::size_t>(first - 1),
                                                       static_cast<std::size_t>(last - first + 1));
  }

 private:
  const std::string& text_;
};

// Position of the ")" that closes the "(" at p, or 0 when there is none.
int MatchingParenthesis(const Scan& scan, int p) {
  int depth = 0;
  for (int q = p; q <= scan.Length(); ++q) {
    if (scan.At(q) == '(') ++depth;
    if (scan.At(q) == ')' && --depth == 0) return q;
  }
  return 0;
}

// Position of the closer of the group opened at p; nested parenthesis groups
// are stepped over, and an unclosed group ends at the last character.
int GroupCloser(const Scan& scan, int p) {
  char closer = scan.At(p) == '(' ? ')' : '|';
  for (int q = p + 1; q <= scan.Length(); ++q) {
    if (scan.At(q) == closer) return q;
    if (scan.At(q) == '(') {
      q = MatchingParenthesis(scan, q);
      if (q == 0) break;
    }
  }
  return scan.Length();
}

std::string ClosedPowers(int powerDepth) {
  std::string closing;
  for (int i = 0; i < powerDepth; ++i) closing += Line("</mrow>") + Line("</msup>");
  return closing;
}

std::string Fence(char fence) { return Element("mo", std::string(1, fence)); }

}  // namespace

std::string ExpressionToMathML(const std::string& text) {
  Scan scan(text);
  std::string result = Line("<mrow>");
  bool inPower = false;
  bool wrapBase = false;
  int powerDepth = 0;
  int expStart = 0;
  bool groupAfterName = true;
  std::size_t baseStart = result.size();
  int p = 0;
  while (p < scan.Length()) {
    ++p;
    if (IsLetter(scan.At(p))) {
      wrapBase = true;
      groupAfterName = true;
      baseStart = result.size();
      int first = p;
      while (IsLetter(scan.At(p))) ++p;
      result += Element("mi", scan.Slice(first, p - 1));
    }
    if (IsDigit(scan.At(p))) {
      wrapBase = false;
      baseStart = result.size();
      int last = OperandEnd(text, p);
      result += Element("mn", scan.Slice(p, last));
      p = last;
    }
    char c = scan.At(p);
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
    } else if (postfix || c == '*' || c == '+' || c == '-' || c == '/') {
      result += Element("mo", std::string(1, c));
    }
    if (c == '(' || c == '|') {
      // A name's first group is its argument: the name already asked for a
      // wrapped base.
      if (groupAfterName) {
        groupAfterName = false;
      } else {
        wrapBase = false;
      }
      int closer = GroupCloser(scan, p);
      char closingFence = c == '(' ? ')' : '|';
      baseStart = result.size();
      result += Line("<mrow>") + Fence(c) + ExpressionToMathML(scan.Slice(p + 1, closer - 1)) +
                Fence(closingFence) + Line("</mrow>");
      p = closer;
    }
    if (scan.At(p) == '^') {
      inPower = true;
      ++powerDepth;
      expStart = p;
      if (wrapBase) {
        result.insert(baseStart, Line("<mrow>"));
        result += Line("</mrow>");
      }
      result.insert(baseStart, Line("<msup>"));
      result += Line("<mrow>");
    }
  }
  if (inPower) result += ClosedPowers(powerDepth);
  return result + Line("</mrow>");
}
