#include "output/mathml.h"

#include <cstddef>
#include <vector>

#include "output/markup_text.h"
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
constexpr std::size_t kShortestPiece = kLongestWholeFormula / 2;

std::string Element(const std::string& tag, const std::string& content) {
  return "<" + tag + ">" + MarkupText(content) + "</" + tag + ">" + kLineEnd;
}

std::string Line(const std::string& tag) { return tag + kLineEnd; }

std::string Repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

std::string ClosedPowers(int powerDepth) { return Repeated(Line("</mrow>") + Line("</msup>"), powerDepth); }

std::string Fence(char fence) { return Element("mo", std::string(1, fence)); }

// The minus sign is the mathematical one, not the hyphen of the text.
std::string OperatorSign(char c) {
  switch (c) {
    case '*': return "&#215;";
    case '-': return "&#8722;";
    default: return std::string(1, c);
  }
}

bool IsPostfixMark(char c) { return c == '!' || c == '%' || c == '\'' || c == kDegreeSign; }

// A place where the line may be cut: where the markup and the text of the
// next piece begin, and how many rows are open there.
struct Cut {
  std::size_t markupAt;
  std::size_t textAt;
  int openRows;
};

// One rendering: the text, where each "(" is closed, the markup so far and
// the places it may be cut. Positions count from 1, as in OperandEnd;
// beyond a row's end At gives '\0', which matches nothing.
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
    Row(1, Length(), 0, false);
    return result_;
  }

  std::vector<FormulaPiece> Pieces(const std::string& assignedName);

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

  // A sign that opens a row or follows another operator belongs to the
  // operand after it.
  bool IsPrefixSign(int p, int first) const {
    return (At(p) == '+' || At(p) == '-') && (p == first || IsOneOf("*/+-,^", At(p - 1)));
  }

  // Markup written in front of a power's base makes the base one element:
  // a cut inside it would split the element.
  void InsertBeforeBase(std::size_t baseStart, const std::string& markup) {
    while (!cuts_.empty() && cuts_.back().markupAt > baseStart) cuts_.pop_back();
    result_.insert(baseStart, markup);
  }

  void Row(int first, int last, int depth, bool cuttable);

  const std::string& text_;
  std::vector<int> closers_;
  std::string result_;
  std::vector<Cut> cuts_;
};

// The scan of one row, the characters first to last. A power's exponent is
// one operand: an optional sign, a number, a name with its call, a group or
// a quoted text, with postfix marks and further powers after it. The
// superscripts close at whatever follows it: an operator, a comma, another
// operand by juxtaposition, or the end of the row. In a `cuttable` row, the
// line may be cut outside the exponents.
void Renderer::Row(int first, int last, int depth, bool cuttable) {
  result_ += Line("<mrow>");
  const int openRows = 1 + 2 * depth;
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
  auto cutHere = [&](int nextText) {
    if (cuttable && !inPower)
      cuts_.push_back(Cut{result_.size(), static_cast<std::size_t>(nextText - 1), openRows});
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
      // Two minute marks are the seconds mark.
      if (c == '\'' && At(p + 1) == '\'' && p < last) {
        result_ += Line("<mo>&#8243;</mo>");
        ++p;
      } else {
        result_ += c == '\'' ? Line("<mo>&#8242;</mo>") : Element("mo", std::string(1, c));
      }
      afterName = false;
    } else if (IsPrefixSign(p, first)) {
      result_ += Line("<mo form=\"prefix\">" + OperatorSign(c) + "</mo>");
      baseStart = result_.size();
      afterName = false;
    } else if (c == '*' || c == '+' || c == '-' || c == '/' || c == ',') {
      if (c != ',') cutHere(p);
      result_ += Line("<mo>" + OperatorSign(c) + "</mo>");
      if (c == ',') cutHere(p + 1);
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
        Row(p + 1, closer - 1, depth + 1, cuttable && !inPower);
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
        InsertBeforeBase(baseStart, Line("<mrow>"));
        result_ += Line("</mrow>");
      }
      InsertBeforeBase(baseStart, Line("<msup>"));
      result_ += Line("<mrow>");
      baseStart = result_.size();
    }
  }
  closePowers();
  result_ += Line("</mrow>");
}

std::vector<FormulaPiece> Renderer::Pieces(const std::string& assignedName) {
  Row(1, Length(), 0, text_.size() > kLongestWholeFormula);
  std::string lead;
  if (!assignedName.empty()) lead = Element("mi", assignedName) + Line("<mo>=</mo>");
  const std::size_t rowStart = Line("<mrow>").size();
  result_.insert(rowStart, lead);
  std::vector<FormulaPiece> pieces;
  FormulaPiece piece;
  piece.text = assignedName.empty() ? std::string() : assignedName + " = ";
  std::size_t markupFrom = 0;
  std::size_t textFrom = 0;
  std::string reopened;
  for (const Cut& cut : cuts_) {
    // Pieces of a few characters would only add markup, and a last piece
    // that short would stand alone on a line.
    if (cut.textAt - textFrom < kShortestPiece || text_.size() - cut.textAt < kShortestPiece / 2) continue;
    const std::size_t markupAt = cut.markupAt + lead.size();
    // Characters that draw nothing (an unvalidated script line may hold
    // them) leave no markup between two cuts: there is no piece to cut.
    if (markupAt <= markupFrom) continue;
    piece.text += text_.substr(textFrom, cut.textAt - textFrom);
    piece.markup = reopened + result_.substr(markupFrom, markupAt - markupFrom) +
                   Repeated(Line("</mrow>"), cut.openRows);
    pieces.push_back(std::move(piece));
    piece = FormulaPiece{};
    reopened = Repeated(Line("<mrow>"), cut.openRows);
    markupFrom = markupAt;
    textFrom = cut.textAt;
    // An operator that opens a row would be drawn as a sign; it keeps the
    // spacing of the operator it is.
    if (result_.compare(markupFrom, 4, "<mo>") == 0) {
      reopened += "<mo form=\"infix\">";
      markupFrom += 4;
    }
  }
  piece.text += text_.substr(textFrom);
  piece.markup = reopened + result_.substr(markupFrom);
  pieces.push_back(std::move(piece));
  return pieces;
}

bool IsMessage(const std::string& text) { return text.find(' ') != std::string::npos; }

std::string MessageRow(const std::string& text) {
  return Line("<mrow>") + Element("mtext", text) + Line("</mrow>");
}

}  // namespace

// Expression text has no spaces: a text with one is a message, shown as it
// reads.
std::string ExpressionToMathML(const std::string& text) {
  if (IsMessage(text)) return MessageRow(text);
  return Renderer(text).Render();
}

std::vector<FormulaPiece> ExpressionToFormulas(const std::string& text, const std::string& assignedName) {
  if (IsMessage(text)) return {FormulaPiece{text, MessageRow(text)}};
  return Renderer(text).Pieces(assignedName);
}
