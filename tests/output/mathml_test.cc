/*
 * Pins down, element by element, the markup that ExpressionToMathML returns for expression
 * strings. The tests hand tables of MathCase to ExpectRenderings, which joins the expected
 * elements with Lines and compares the result with the whole output. The deep nesting test is
 * different: it searches the markup and counts tags, because its input has tens of thousands of
 * characters. Inputs are code page bytes, not UTF-8, so a degree sign is the single byte F8.
 */
#include "output/mathml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// In "2^3-1" the exponent row closes before the minus, so "-" and "1" are siblings of the <msup>.
// In "2^3^4" the second power opens inside the exponent row of the first, which makes it 2^(3^4).
// A minus directly after "^" belongs to the exponent instead of ending it.
TEST(ExpressionToMathML, PowersCloseAtTheNextOperatorOrAtTheEnd) {
  ExpectRenderings({
      {"2^3-1",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mn>3</mn>", "</mrow>", "</msup>", "<mo>-</mo>",
        "<mn>1</mn>", "</mrow>"}},
      {"2^3^4",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<msup>", "<mn>3</mn>", "<mrow>", "<mn>4</mn>", "</mrow>",
        "</msup>", "</mrow>", "</msup>", "</mrow>"}},
      {"2^-3",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mo>-</mo>", "<mn>3</mn>", "</mrow>", "</msup>",
        "</mrow>"}},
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

// A group is an outer row holding the opening fence, an inner row with the contents, and the
// closing fence.
TEST(ExpressionToMathML, GroupsAreRowsBetweenTheirFences) {
  ExpectRenderings({
      {"(1+2)*|3-4|",
       {"<mrow>",     "<mrow>",     "<mo>(</mo>", "<mrow>",          "<mn>1</mn>", "<mo>+</mo>", "<mn>2</mn>",
        "</mrow>",    "<mo>)</mo>", "</mrow>",    "<mo>&#215;</mo>", "<mrow>",     "<mo>|</mo>", "<mrow>",
        "<mn>3</mn>", "<mo>-</mo>", "<mn>4</mn>", "</mrow>",         "<mo>|</mo>", "</mrow>",    "</mrow>"}},
      // The parenthesis group inside is stepped over while the closing bar
      // is sought, so its inner bars belong to it.
      {"|2*(3-|4|)|",
       {"<mrow>",     "<mrow>",     "<mo>|</mo>", "<mrow>",     "<mn>2</mn>", "<mo>&#215;</mo>", "<mrow>",
        "<mo>(</mo>", "<mrow>",     "<mn>3</mn>", "<mo>-</mo>", "<mrow>",     "<mo>|</mo>",      "<mrow>",
        "<mn>4</mn>", "</mrow>",    "<mo>|</mo>", "</mrow>",    "</mrow>",    "<mo>)</mo>",      "</mrow>",
        "</mrow>",    "<mo>|</mo>", "</mrow>",    "</mrow>"}},
      // Without its closer, the group ends at the last character.
      {"(2+3",
       {"<mrow>", "<mrow>", "<mo>(</mo>", "<mrow>", "<mn>2</mn>", "<mo>+</mo>", "</mrow>", "<mo>)</mo>",
        "</mrow>", "</mrow>"}},
  });
}

// A number runs on through letters, so "2X" is one <mn>. The degree literal is split in two
// because a hex escape takes every hex digit that follows: "\xF815" would be read as one
// character, not as F8 and then "15".
TEST(ExpressionToMathML, NamesNumbersAndAngleMarks) {
  ExpectRenderings({
      {"AB", {"<mrow>", "<mi>AB</mi>", "</mrow>"}},
      {"2X+1", {"<mrow>", "<mn>2X</mn>", "<mo>+</mo>", "<mn>1</mn>", "</mrow>"}},
      {"30\xF8"
       "15'",
       {"<mrow>", "<mn>30</mn>", "<mo>\xF8</mo>", "<mn>15</mn>", "<mo>'</mo>", "</mrow>"}},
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
  // After the minus the first power is already closed, so the second "^" opens a new <msup> beside
  // it. In "2^^3" the second one opens inside the exponent row of the first, and both close in
  // reverse order.
  ExpectRenderings({
      {"2^3-^4",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<mn>3</mn>", "</mrow>", "</msup>", "<mo>-</mo>",
        "<msup>", "<mrow>", "<mn>4</mn>", "</mrow>", "</msup>", "</mrow>"}},
      {"2^^3",
       {"<mrow>", "<msup>", "<mn>2</mn>", "<mrow>", "<msup>", "<mrow>", "<mn>3</mn>", "</mrow>", "</msup>",
        "</mrow>", "</msup>", "</mrow>"}},
  });
}
