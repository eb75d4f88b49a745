#include "output/mathml.h"

#include <cstddef>
#include <vector>

#include "text/characters.h"
#include "text/function_names.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
// Groups nest this deep at most in the markup: the rendering recurses once
// per level, and every stack holds this many. Deeper text (a script line is
// not validated) is written flat.
constexpr int kMaxGroupDepth = 100;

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

std::string ClosedPowers(int powerDepth) {
  std::string closing;
  for (int i = 0; i < powerDepth; ++i) closing += Line("</mrow>") + Line("</msup>");
  return closing;
}

std::string Fence(char fence) { return Element("mo", std::string(1, fence)); }

bool IsPostfixMark(char c) { return c == '!' || c == '%' || c == '\'' || c == kDegreeSign; }

// One rendering: the text, where each "(" is closed, and the markup so far.
// Positions count from 1, as in OperandEnd; beyond a row's end At gives '\0',
// which matches nothing.
class Renderer {
 public:
  explicit Renderer(const std::string& text) : text_(text), closers_(text.size() + 2, 0) {
    std::vector<int> open;
    for (int p = 1; p <= Length(); ++p) {
      if (At(p) == '(') open.push_back(p);
      if (At(p) == ')' && !open.empty()) {
        closers_[static_cast<std::size_t>(open.back())] = p;
        open.pop_back();
      }
    }
  }

  std::string Render() {
    Row(1, Length(), 0);
    return result_;
  }

 private:
  int Length() const { return static_cast<int>(text_.size()); }
  char At(int p) const { return p >= 1 && p <= Length() ? text_[static_cast<std::size_t>(p - 1)] : '\0'; }
  std::string Slice(int first, int last) const {
    if (last < first) return std::string();
    return text_.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  }

  // The ")" that closes the "(" at p within the row ending at `last`; an
  // unclosed group ends at the row's last character.
  int ParenthesisCloser(int p, int last) const {
    int closer = closers_[static_cast<std::size_t>(p)];
    return closer != 0 && closer <= last ? closer : last;
  }

  // The bar that closes the bar at p; parenthesis groups on the way are
  // stepped over, so their inner bars belong to them.
  int BarCloser(int p, int last) const {
    for (int q = p + 1; q <= last; ++q) {
      if (At(q) == '|') return q;
      if (At(q) == '(') {
        int closer = closers_[static_cast<std::size_t>(q)];
        if (closer == 0 || closer > last) break;
        q = closer;
      }
    }
    return last;
  }

  // A number runs up to the next operator character or comma, within its
  // row, or up to a function name written after it as a factor.
  int NumberEnd(int p, int last) const {
    while (p < last && !IsOperandDelimiter(At(p + 1)) && At(p + 1) != ',' && At(p + 1) != '"' &&
           !(IsAsciiLetter(At(p + 1)) && !IsAsciiLetter(At(p)) && IsFunctionNameAt(p + 1, last))) {
      ++p;
    }
    return p;
  }

  bool IsFunctionNameAt(int p, int last) const {
    std::string name;
    while (p <= last && IsAsciiLetter(At(p))) name += At(p++);
    return IsFunctionName(UpperCaseText(name));
  }

  int QuoteEnd(int p, int last) const {
    for (int q = p + 1; q <= last; ++q) {
      if (At(q) == '"') return q;
    }
    return last;
  }

  void Row(int first, int last, int depth);

  const std::string& text_;
  std::vector<int> closers_;
  std::string result_;
};

// The scan of one row, the characters first to last. A power's exponent is
// one operand: an optional sign, a number, a name with its call, a group or
// a quoted text, with postfix marks and further powers after it. The
// superscripts close at whatever follows it: an operator, a comma, another
// operand by juxtaposition, or the end of the row.
void Renderer::Row(int first, int last, int depth) {
  result_ += Line("<mrow>");
  bool inPower = false;
  bool wrapBase = false;
  int powerDepth = 0;
  int expStart = 0;
  bool groupAfterName = true;
  bool afterName = false;     // the element just written is a name
  bool exponentDone = false;  // the open exponent has its operand
  std::size_t baseStart = result_.size();
  auto closePowers = [&]() {
    if (!inPower) return;
    result_ += ClosedPowers(powerDepth);
    inPower = false;
    powerDepth = 0;
  };
  // An operand that starts after a complete exponent is a factor of its own.
  auto operandStarts = [&](bool callArgument) {
    if (inPower && exponentDone && !callArgument) closePowers();
    exponentDone = true;
    afterName = false;
  };
  int p = first - 1;
  while (p < last) {
    ++p;
    char c = At(p);
    if (IsAsciiLetter(c)) {
      operandStarts(false);
      wrapBase = true;
      groupAfterName = true;
      baseStart = result_.size();
      int start = p;
      while (p < last && IsAsciiLetter(At(p + 1))) ++p;
      result_ += Element("mi", Slice(start, p));
      afterName = true;
      continue;
    }
    if (IsDigit(c)) {
      int end = NumberEnd(p, last);
      // Minutes or seconds after a degree or minute mark continue the angle,
      // which stays one operand: 21\xF853'^2 is a power of the whole angle.
      if ((At(p - 1) == kDegreeSign || At(p - 1) == '\'') && At(end + 1) == '\'' && p > first) {
        wrapBase = true;
      } else {
        operandStarts(false);
        wrapBase = false;
        baseStart = result_.size();
      }
      result_ += Element("mn", Slice(p, end));
      p = end;
      continue;
    }
    if (c == '"') {
      operandStarts(false);
      wrapBase = true;
      baseStart = result_.size();
      int end = QuoteEnd(p, last);
      result_ += Element("mtext", Slice(p, end));
      p = end;
      continue;
    }
    // A sign directly after "^" belongs to the exponent.
    if (c == '*' || c == '/' || c == ',' || ((c == '+' || c == '-') && p > expStart + 1)) closePowers();
    if (IsPostfixMark(c)) {
      wrapBase = true;
      result_ += Element("mo", std::string(1, c));
      afterName = false;
    } else if (c == '*' || c == '+' || c == '-' || c == '/' || c == ',') {
      result_ += c == '*' ? Line("<mo>&#215;</mo>") : Element("mo", std::string(1, c));
      // A "^" with no operand of its own (in an unvalidated script line) has
      // an empty base: the superscript must not reach back over this sign
      // into elements already closed.
      baseStart = result_.size();
      afterName = false;
    }
    if (c == '(' || c == '|') {
      operandStarts(c == '(' && afterName);
      // A name's first group is its argument: the name already asked for a
      // wrapped base.
      if (groupAfterName) {
        groupAfterName = false;
      } else {
        wrapBase = false;
      }
      int closer = c == '(' ? ParenthesisCloser(p, last) : BarCloser(p, last);
      baseStart = result_.size();
      result_ += Line("<mrow>") + Fence(c);
      if (depth < kMaxGroupDepth) {
        Row(p + 1, closer - 1, depth + 1);
      } else {
        result_ += Line("<mrow>") + Element("mtext", Slice(p + 1, closer - 1)) + Line("</mrow>");
      }
      result_ += Fence(c == '(' ? ')' : '|') + Line("</mrow>");
      p = closer;
      continue;
    }
    if (c == '^') {
      inPower = true;
      exponentDone = false;
      afterName = false;
      ++powerDepth;
      expStart = p;
      if (wrapBase) {
        result_.insert(baseStart, Line("<mrow>"));
        result_ += Line("</mrow>");
      }
      result_.insert(baseStart, Line("<msup>"));
      result_ += Line("<mrow>");
      baseStart = result_.size();
    }
  }
  closePowers();
  result_ += Line("</mrow>");
}

}  // namespace

std::string ExpressionToMathML(const std::string& text) {
  // Expression text has no spaces: a text with one is a message, shown as
  // it reads.
  if (text.find(' ') != std::string::npos) return Line("<mrow>") + Element("mtext", text) + Line("</mrow>");
  return Renderer(text).Render();
}
