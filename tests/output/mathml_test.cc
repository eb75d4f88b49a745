#include "output/mathml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/xml_tree.h"
#include "text/text_helpers.h"

namespace {

// Puts CR LF after every element, the last one included: {"<mrow>", "</mrow>"} becomes
// "<mrow>\r\n</mrow>\r\n". A missing final line break in the rendering would therefore fail the
// comparison.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One entry of `expected` is one output line. A leaf such as <mn>2</mn> stays whole on its line,
// while <mrow> and <msup> take one line to open and another to close.
struct MathCase {
  std::string input;
  std::vector<std::string> expected;
};

// Uses EXPECT and not ASSERT, so one mismatch does not hide the cases after it; the input is
// printed to tell which case failed.
void ExpectRenderings(const std::vector<MathCase>& cases) {
  for (const MathCase& c : cases) {
    EXPECT_EQ(ExpressionToMathML(c.input), Lines(c.expected)) << c.input;
  }
}

}  // namespace

TEST(ExpressionToMathML, PowersCloseAtTheNextOperatorOrAtTheEnd) {
  ExpectRenderings({
      {"2^3-1",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mn>3</mn>", "</mrow>", "</msup>", "<mo>&#8722;</mo>",
        "<mn>1</mn>", "</mrow>"}},
      {"2^3^4",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<msup>", "<mn>3</mn>", "<mrow>", "<mn>4</mn>", "</mrow>",
        "</msup>", "</mrow>", "</msup>", "</mrow>"}},
      {"2^-3",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mo form=\"prefix\">&#8722;</mo>", "<mn>3</mn>",
        "</mrow>", "</msup>", "</mrow>"}},
      {"(1.5*10^12)",
       {"<mrow>", "<mrow>", "<mo>(</mo>", "<mrow>", "<mn>1.5</mn>", "<mo>&#215;</mo>", "<msup>",
        "<mn>10</mn>", "<mrow>", "<mn>12</mn>", "</mrow>", "</msup>", "</mrow>", "<mo>)</mo>", "</mrow>",
        "</mrow>"}},
  });
}

// A plain number stands bare as a base, but X and 3! are wrapped in a row, so that <msup> still
// finds its base as one child. In "SIN(X)^2" the base is the parenthesis group alone: <mi>SIN</mi>
// is written before the <msup>.
TEST(ExpressionToMathML, BasesOfNamesPostfixesAndCallsGetTheirOwnRow) {
  ExpectRenderings({
      {"X^2+Y",
       {"<mrow>", "<msup>", "<mrow>", "<mi>X</mi>", "</mrow>", "<mrow>", "<mn>2</mn>", "</mrow>", "</msup>",
        "<mo>+</mo>", "<mi>Y</mi>", "</mrow>"}},
      {"3!^2",
       {"<mrow>", "<msup>", "<mrow>", "<mn>3</mn>", "<mo>!</mo>", "</mrow>", "<mrow>", "<mn>2</mn>",
        "</mrow>", "</msup>", "</mrow>"}},
      {"SIN(X)^2",
       {"<mrow>", "<mi>SIN</mi>", "<msup>", "<mrow>", "<mrow>", "<mo>(</mo>", "<mrow>", "<mi>X</mi>",
        "</mrow>", "<mo>)</mo>", "</mrow>", "</mrow>", "<mrow>", "<mn>2</mn>", "</mrow>", "</msup>",
        "</mrow>"}},
  });
}

TEST(ExpressionToMathML, GroupsAreRowsBetweenTheirFences) {
  ExpectRenderings({
      {"(1+2)*|3-4|",
       {"<mrow>",     "<mrow>",  "<mo>(</mo>", "<mrow>",           "<mn>1</mn>",      "<mo>+</mo>",
        "<mn>2</mn>", "</mrow>", "<mo>)</mo>", "</mrow>",          "<mo>&#215;</mo>", "<mrow>",
        "<mo>|</mo>", "<mrow>",  "<mn>3</mn>", "<mo>&#8722;</mo>", "<mn>4</mn>",      "</mrow>",
        "<mo>|</mo>", "</mrow>", "</mrow>"}},
      // The parenthesis group inside is stepped over while the closing bar
      // is sought, so its inner bars belong to it.
      {"|2*(3-|4|)|", {"<mrow>",           "<mrow>",     "<mo>|</mo>", "<mrow>",  "<mn>2</mn>",
                       "<mo>&#215;</mo>",  "<mrow>",     "<mo>(</mo>", "<mrow>",  "<mn>3</mn>",
                       "<mo>&#8722;</mo>", "<mrow>",     "<mo>|</mo>", "<mrow>",  "<mn>4</mn>",
                       "</mrow>",          "<mo>|</mo>", "</mrow>",    "</mrow>", "<mo>)</mo>",
                       "</mrow>",          "</mrow>",    "<mo>|</mo>", "</mrow>", "</mrow>"}},
      // Without its closer, the group ends at the last character.
      {"(2+3",
       {"<mrow>", "<mrow>", "<mo>(</mo>", "<mrow>", "<mn>2</mn>", "<mo>+</mo>", "</mrow>", "<mo>)</mo>",
        "</mrow>", "</mrow>"}},
  });
}

TEST(ExpressionToMathML, NamesNumbersAndAngleMarks) {
  ExpectRenderings({
      {"AB", {"<mrow>", "<mi>AB</mi>", "</mrow>"}},
      {"2X+1", {"<mrow>", "<mn>2X</mn>", "<mo>+</mo>", "<mn>1</mn>", "</mrow>"}},
      {"30\xF8"
       "15'",
       {"<mrow>", "<mn>30</mn>", "<mo>\xF8</mo>", "<mn>15</mn>", "<mo>&#8242;</mo>", "</mrow>"}},
      {"5%", {"<mrow>", "<mn>5</mn>", "<mo>%</mo>", "</mrow>"}},
  });
}

// The enclosing row is written even when nothing goes into it, so empty input still gives a
// complete element.
TEST(ExpressionToMathML, CharactersThatStartNoElementProduceNothing) {
  ExpectRenderings({
      {"", {"<mrow>", "</mrow>"}},
      {"=[]$_:;.", {"<mrow>", "</mrow>"}},
  });
}

// Expression text never holds a space; a text that does is a message.
TEST(ExpressionToMathML, AMessageIsOneTextWithItsSpaces) {
  // The colon and the full stop, which produce nothing in an expression, are kept here because the
  // message is copied as text. Its quotes do not split it either.
  ExpectRenderings({
      {"Error: Division by zero.", {"<mrow>", "<mtext>Error: Division by zero.</mtext>", "</mrow>"}},
      {"Error: Variable \"Y\" undefined.",
       {"<mrow>", "<mtext>Error: Variable \"Y\" undefined.</mtext>", "</mrow>"}},
  });
}

// Steps write products as juxtaposition: an exponent holds one operand and
// ends before the next one.
TEST(ExpressionToMathML, AnExponentEndsWhereItsOperandEnds) {
  // In "2^3(4)" the exponent row holds 3 and the group follows the <msup> as a sibling. A postfix
  // sign still belongs to the operand, so "2^3!" keeps the "!" inside the exponent.
  ExpectRenderings({
      {"2^3(4)",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mn>3</mn>", "</mrow>", "</msup>", "<mrow>",
        "<mo>(</mo>", "<mrow>", "<mn>4</mn>", "</mrow>", "<mo>)</mo>", "</mrow>", "</mrow>"}},
      {"2^3|4|",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mn>3</mn>", "</mrow>", "</msup>", "<mrow>",
        "<mo>|</mo>", "<mrow>", "<mn>4</mn>", "</mrow>", "<mo>|</mo>", "</mrow>", "</mrow>"}},
      // A call in the exponent is one operand with its argument.
      {"2^SIN(X)",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mi>SIN</mi>", "<mrow>", "<mo>(</mo>", "<mrow>",
        "<mi>X</mi>", "</mrow>", "<mo>)</mo>", "</mrow>", "</mrow>", "</msup>", "</mrow>"}},
      {"2^3!",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mn>3</mn>", "<mo>!</mo>", "</mrow>", "</msup>",
        "</mrow>"}},
  });
}

// The comma becomes an operator element inside the group's inner row. In "MEAN(2^3,4)" the power
// has to close first, or the second argument would land in the exponent.
TEST(ExpressionToMathML, ACommaEndsNumbersAndExponents) {
  ExpectRenderings({
      {"COMB(5,2)",
       {"<mrow>", "<mi>COMB</mi>", "<mrow>", "<mo>(</mo>", "<mrow>", "<mn>5</mn>", "<mo>,</mo>", "<mn>2</mn>",
        "</mrow>", "<mo>)</mo>", "</mrow>", "</mrow>"}},
      {"MEAN(2^3,4)",
       {"<mrow>", "<mi>MEAN</mi>", "<mrow>", "<mo>(</mo>", "<mrow>", "<msup>", "<mn>2</mn>", "<mrow>",
        "<mn>3</mn>", "</mrow>", "</msup>", "<mo>,</mo>", "<mn>4</mn>", "</mrow>", "<mo>)</mo>", "</mrow>",
        "</mrow>"}},
  });
}

// Between quotes "^" is an ordinary character: "X^3" becomes one <mtext> and opens no <msup>.
TEST(ExpressionToMathML, AFunctionTextKeepsItsQuotes) {
  ExpectRenderings({
      {"DERIV(\"X^3\",2)",
       {"<mrow>", "<mi>DERIV</mi>", "<mrow>", "<mo>(</mo>", "<mrow>", "<mtext>\"X^3\"</mtext>", "<mo>,</mo>",
        "<mn>2</mn>", "</mrow>", "<mo>)</mo>", "</mrow>", "</mrow>"}},
  });
}

// A script line is not validated and may nest without end: past the depth
// the rendering holds, the rest is one text.
TEST(ExpressionToMathML, DeepNestingIsWrittenFlatPastItsBound) {
  // Both runs have the same length, so every parenthesis has its partner and depth is the one
  // thing put to the test.
  const std::string deep = std::string(20000, '(') + "1" + std::string(20000, ')');
  std::string markup = ExpressionToMathML(deep);
  // Of the 20000 pairs, 20000 - 19899 = 101 are peeled off as groups; what is left between them
  // must appear unchanged as one text, with equal runs on both sides.
  EXPECT_NE(markup.find("<mtext>" + std::string(19899, '(') + "1" + std::string(19899, ')') + "</mtext>"),
            std::string::npos);
  // Opening and closing rows are counted separately; the slash keeps "</mrow>" from matching
  // "<mrow>". Equal totals show that the groups left open at the bound are closed again on the way
  // out.
  std::size_t opened = 0;
  for (std::size_t at = markup.find("<mrow>"); at != std::string::npos; at = markup.find("<mrow>", at + 1))
    ++opened;
  std::size_t closed = 0;
  for (std::size_t at = markup.find("</mrow>"); at != std::string::npos; at = markup.find("</mrow>", at + 1))
    ++closed;
  EXPECT_EQ(opened, closed);
}

// "<", "&" and ">" are no operators here, so they run on inside the number and have to be written
// as references to keep the markup well-formed.
TEST(ExpressionToMathML, MarkupCharactersInTextAreEscaped) {
  ExpectRenderings({
      {"2<3&4", {"<mrow>", "<mn>2&lt;3&amp;4</mn>", "</mrow>"}},
      {"1>0", {"<mrow>", "<mn>1&gt;0</mn>", "</mrow>"}},
  });
}

// The lengths are given because a string built from a bare literal would stop at the first NUL. In
// the first case 12 counts the literal's closing NUL as well, and that is dropped like the others.
// "\0002" is a NUL followed by "2", since an octal escape takes at most three digits. Of the
// escape sequence only the byte 1B goes; "[0m" stays, as does 7F.
TEST(ExpressionToMathML, ControlCharactersOtherThanTabAreLeftOut) {
  ExpectRenderings({
      {std::string("2\x01\x1B[0m\r3\t4\x7F", 12), {"<mrow>", "<mn>2[0m3\t4\x7F</mn>", "</mrow>"}},
      {std::string("1\0002", 3), {"<mrow>", "<mn>12</mn>", "</mrow>"}},
  });
}

// Unvalidated script lines reach the document: a "^" without an operand of
// its own gets an empty base instead of crossing closed elements.
TEST(ExpressionToMathML, APowerWithoutABaseKeepsTheMarkupNested) {
  ExpectRenderings({
      {"2^3-^4",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mn>3</mn>", "</mrow>", "</msup>", "<mo>&#8722;</mo>",
        "<msup>", "<mrow>", "<mn>4</mn>", "</mrow>", "</msup>", "</mrow>"}},
      {"2^^3",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<msup>", "<mrow>", "<mn>3</mn>", "</mrow>", "</msup>",
        "</mrow>", "</msup>", "</mrow>"}},
  });
}

// The minus sign is the mathematical one; a sign that opens a row or follows
// an operator is a prefix of its operand, never spaced as a subtraction.
TEST(ExpressionToMathML, SignsStayWithTheirOperands) {
  ExpectRenderings({
      {"10^20*-3",
       {"<mrow>", "<msup>", "<mn>10</mn>", "<mrow>", "<mn>20</mn>", "</mrow>", "</msup>", "<mo>&#215;</mo>",
        "<mo form=\"prefix\">&#8722;</mo>", "<mn>3</mn>", "</mrow>"}},
      {"-3+4",
       {"<mrow>", "<mo form=\"prefix\">&#8722;</mo>", "<mn>3</mn>", "<mo>+</mo>", "<mn>4</mn>", "</mrow>"}},
      {"2--3",
       {"<mrow>", "<mn>2</mn>", "<mo>&#8722;</mo>", "<mo form=\"prefix\">&#8722;</mo>", "<mn>3</mn>",
        "</mrow>"}},
      {"MEAN(1,+2)",
       {"<mrow>", "<mi>MEAN</mi>", "<mrow>", "<mo>(</mo>", "<mrow>", "<mn>1</mn>", "<mo>,</mo>",
        "<mo form=\"prefix\">+</mo>", "<mn>2</mn>", "</mrow>", "<mo>)</mo>", "</mrow>", "</mrow>"}},
      {"2/(-1)",
       {"<mrow>", "<mn>2</mn>", "<mo>/</mo>", "<mrow>", "<mo>(</mo>", "<mrow>",
        "<mo form=\"prefix\">&#8722;</mo>", "<mn>1</mn>", "</mrow>", "<mo>)</mo>", "</mrow>", "</mrow>"}},
  });
}

TEST(ExpressionToMathML, MinutesAndSecondsOfArcArePrimes) {
  ExpectRenderings({
      {"30\xF8"
       "15'20''",
       {"<mrow>", "<mn>30</mn>", "<mo>\xF8</mo>", "<mn>15</mn>", "<mo>&#8242;</mo>", "<mn>20</mn>",
        "<mo>&#8243;</mo>", "</mrow>"}},
      {"5''+1", {"<mrow>", "<mn>5</mn>", "<mo>&#8243;</mo>", "<mo>+</mo>", "<mn>1</mn>", "</mrow>"}},
  });
}

namespace {

std::string PiecesText(const std::vector<FormulaPiece>& pieces) {
  std::string text;
  for (const FormulaPiece& piece : pieces) text += piece.text;
  return text;
}

// Every piece is one row of balanced markup.
void ExpectRowsOfTheirOwn(const std::vector<FormulaPiece>& pieces, const std::string& line) {
  for (const FormulaPiece& piece : pieces) {
    XmlNode row;
    std::string error;
    EXPECT_TRUE(ReadXml(piece.markup, row, error)) << line << ": " << error << "\n" << piece.markup;
    EXPECT_EQ(row.tag, "mrow") << line;
  }
}

std::string Sum(const std::string& term, int terms) {
  std::string sum = term;
  for (int i = 1; i < terms; ++i) sum += (i % 2 ? "+" : "-") + term;
  return sum;
}

}  // namespace

TEST(ExpressionToFormulas, AShortLineIsOneFormula) {
  for (const std::string line : {"2(3+4)", "", "123456789012345678901234", "Error: Division by zero."}) {
    const std::vector<FormulaPiece> pieces = ExpressionToFormulas(line);
    ASSERT_EQ(pieces.size(), 1u) << line;
    EXPECT_EQ(pieces[0].text, line);
    EXPECT_EQ(pieces[0].markup, ExpressionToMathML(line));
  }
}

// A long line is cut before a binary operator, or after a comma, in any
// group that is neither an exponent nor a power's base.
TEST(ExpressionToFormulas, ALongLineIsCutAtItsOperatorsIntoRowsOfTheirOwn) {
  struct Case {
    std::string line;
    std::size_t leastPieces;
  };
  const std::vector<Case> cases = {
      {Sum("1234567", 24), 8},
      {"SQRT(" + Sum("1234567*3", 12) + ")", 5},
      {"MEAN(" + Sum("1234567", 1) + std::string(",-1234567,1234567,-1234567,1234567,-1234567") + ")", 3},
      {"2^3*" + Sum("|-1234567|", 10), 4},
      // No cut inside an exponent or a power's base.
      {"(" + Sum("1234567", 10) + ")^2", 1},
      {"2^(" + Sum("1234567", 10) + ")", 1},
      {"SIN(" + Sum("1234567", 10) + ")!^2", 1},
      // A last piece may be half as long as the others, and no shorter.
      {"12345678901+12345678901+12345", 2},
      {"12345678901+12345678901+1234", 1},
  };
  for (const Case& c : cases) {
    const std::vector<FormulaPiece> pieces = ExpressionToFormulas(c.line);
    EXPECT_EQ(PiecesText(pieces), c.line);
    EXPECT_GE(pieces.size(), c.leastPieces) << c.line;
    if (c.leastPieces == 1) {
      EXPECT_EQ(pieces.size(), 1u) << c.line;
    }
    ExpectRowsOfTheirOwn(pieces, c.line);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      const std::string& text = pieces[i].text;
      const char before = pieces[i - 1].text.back();
      // A piece begins with the operator it is cut before, which keeps its
      // spacing, or after a comma; a sign stays with its number.
      EXPECT_TRUE(before == ',' || (IsOneOf("+-*/", text[0]) && !IsOneOf("+-*/,^", before)))
          << c.line << " cut before " << text;
      if (before != ',') {
        EXPECT_NE(pieces[i].markup.find("<mo form=\"infix\">"), std::string::npos) << text;
      }
    }
  }
}

TEST(ExpressionToFormulas, AnAssignmentLeadsTheFirstPiece) {
  const std::string sum = Sum("1234567", 12);
  for (const std::string& line : {std::string("2+3"), sum}) {
    const std::vector<FormulaPiece> pieces = ExpressionToFormulas(line, "AREA");
    EXPECT_EQ(PiecesText(pieces), "AREA = " + line);
    EXPECT_EQ(pieces[0].markup.rfind("<mrow>\r\n<mi>AREA</mi>\r\n<mo>=</mo>\r\n", 0), 0u) << pieces[0].markup;
    ExpectRowsOfTheirOwn(pieces, line);
  }
}

// An unvalidated script line may hold characters that draw nothing: between
// two places to cut there may then be no markup at all.
TEST(ExpressionToFormulas, CharactersThatDrawNothingLeaveNoEmptyPiece) {
  const std::string line = "12----,,---,\xEC\xEC\xEC\xEC\xEC\xEC\xEC\xEC\xEC\xEC\xEC\xEC---1234";
  const std::vector<FormulaPiece> pieces = ExpressionToFormulas(line);
  EXPECT_EQ(PiecesText(pieces), line);
  ExpectRowsOfTheirOwn(pieces, line);
}
