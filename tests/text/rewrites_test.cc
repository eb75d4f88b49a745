/*
 * Checks three operations on expression text through tables of input and expected output: finding
 * where an operand stops, dropping product signs that a neighbouring group makes redundant, and
 * shortening the digits of numbers. The last two edit their argument in place, so small wrappers
 * work on a copy and return it, which lets each row be compared in one expectation while the
 * untouched input labels a failure.
 */
#include "text/rewrites.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RewriteCase {
  std::string input;
  std::string expected;
};

std::string Stripped(std::string text) {
  StripProductSigns(text);
  return text;
}

// Passes the flag on unchanged: false asks for the full clean-up of signs and zeros, true only for
// the cut of zeros at the end of a fraction.
std::string Tidied(std::string text, bool trailingZerosOnly) {
  TidyNumberText(text, trailingZerosOnly);
  return text;
}

}  // namespace

TEST(OperandEnd, StopsBeforeTheFirstDelimiterAfterTheStart) {
  struct Case {
    std::string text;
    // Counted from one, so in "-5+1" the start 1 is the sign itself and the search begins behind
    // it.
    int p;
    // Zero-based index of the delimiter, or the text length when none follows: a start of 50 in
    // the seven characters of "10.0000" gives 7.
    int expected;
  };
  const Case cases[] = {
      {"2.5000*3", 2, 6},
      {"10.0000", 3, 7},
      {"10.0000", 7, 7},
      {"10.0000", 50, 7},
      {"12+345", 0, 2},
      {"-5+1", 1, 2},   // the sign at p belongs to the operand
      {"2+", 2, 1},     // at the last position that character is tested
      {"2\xF8", 1, 1},  // the degree sign is a delimiter
      {"[$1.5$_2$]*2", 1, 10},
      {"1.5,2", 2, 5},  // "," is no delimiter
      {"", 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OperandEnd(c.text, c.p), c.expected) << c.text << " at " << c.p;
  }
}

// A sign between two plain numbers must stay, since "2*3" would read as 23, and so must one before
// a negative factor, since "(2)*-3" would turn into a subtraction. A [$...$] token counts as a
// number here, not as a group.
TEST(StripProductSigns, RemovesTheSignBetweenAFactorAndAGroup) {
  const RewriteCase cases[] = {
      {"2*(3+4)", "2(3+4)"},
      {"(2)*(3)", "(2)(3)"},
      {"(1+2+3)*4", "(1+2+3)4"},
      {"(2)*3", "(2)3"},
      {"(2)*-3", "(2)*-3"},
      {"3!*2", "3!2"},
      {"3!*-2", "3!*-2"},
      {"2*SIN(1)", "2SIN(1)"},
      {"*X", "*X"},
      {"2*|3|*|4|", "2|3||4|"},
      {"|3|*2", "|3|2"},
      {"|3|*-2", "|3|*-2"},
      {"2*3", "2*3"},
      {"2*[$1.5$0$]", "2*[$1.5$0$]"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(Stripped(c.input), c.expected) << c.input;
}

// Signs and bars inside a closed pair of quotes are passed over, yet the scan resumes behind them:
// in the second row the quoted sign stays and the one before "(2)" goes.
TEST(StripProductSigns, LeavesQuotedTextsAlone) {
  const RewriteCase cases[] = {
      {"VAL(\"A*X\",3)", "VAL(\"A*X\",3)"},
      {"VAL(\"2*(X)\",3)*(2)", "VAL(\"2*(X)\",3)(2)"},
      {"2*VAL(\"|X|*|X|\",3)", "2VAL(\"|X|*|X|\",3)"},
      {"VAL(\"(X)*2\",1)*SIN(0)", "VAL(\"(X)*2\",1)SIN(0)"},
      // A quote without partner quotes nothing.
      {"\"2*(3)", "\"2(3)"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(Stripped(c.input), c.expected) << c.input;
}

// The scan runs from the left and ends at the stray parenthesis, but keeps what it has done so
// far: "X*Y" before it loses its sign, "Z*W" behind it does not.
TEST(StripProductSigns, StopsAtAnUnmatchedClosingParenthesis) {
  EXPECT_EQ(Stripped("2)+X*Y"), "2)+X*Y");
  EXPECT_EQ(Stripped("X*Y)+Z*W"), "XY)+Z*W");
}

// The two depths lie on either side of the limit: at 150 the bars' signs are all left in place, at
// 100 the sign before a bar is still removed.
TEST(StripProductSigns, StaysInsideTheBarTableAtAnyDepth) {
  const std::string deep = std::string(150, '(') + "2*|3|*|4|" + std::string(150, ')');
  EXPECT_EQ(Stripped(deep), deep);
  const std::string edge = std::string(100, '(') + "2*|3|" + std::string(100, ')');
  EXPECT_EQ(Stripped(edge), std::string(100, '(') + "2|3|" + std::string(100, ')'));
  const std::string bars(300, '|');
  EXPECT_EQ(Stripped(bars), bars);
}

// Zeros at the start of the text all go, but a later number loses just one, so "007+1" gives "7+1"
// and "1+007" gives "1+07". In a [$...$] token the long digit field keeps its trailing zeros and
// only the field behind it is shortened, "0017" to "17".
TEST(TidyNumberText, CleansSignsAndZerosWhenTheFlagIsClear) {
  const RewriteCase cases[] = {
      {"+2", "2"},
      {"2*+3", "2*3"},
      {"2-+3", "2-3"},
      {"(+3)", "(+3)"},
      {"-0.5000", "-0.5"},
      {"1.0+2.0", "1+2"},
      {".50", "0.5"},
      {"(.5)", "(0.5)"},
      {"2*.5", "2*0.5"},
      {"007+1", "7+1"},
      {"00.5", "0.5"},
      {"0.5", "0.5"},
      {"0", "0"},
      {"1+007", "1+07"},
      {"1.005", "1.005"},
      {"100", "100"},
      {"10.0000*2", "10*2"},
      {"0.0", "0"},
      // Only the digits after the point of one number lose their zeros.
      {"1.500,2", "1.5,2"},
      {"0.5,10", "0.5,10"},
      {"MEAN(0.50,10,2.0)", "MEAN(0.5,10,2)"},
      {"INT(\"X^2\",0.5,1,10)", "INT(\"X^2\",0.5,1,10)"},
      {"[$1.5000000000000000$0017$]", "[$1.5000000000000000$17$]"},
      {"[$5.0000000000000000$_0005$]", "[$5.0000000000000000$_5$]"},
      {"[$0.9999999999999999$0017$]", "[$0.9999999999999999$17$]"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(Tidied(c.input, false), c.expected) << c.input;
}

// Signs, leading zeros and a bare leading point survive in this mode; "2.5000" still becomes
// "2.5".
TEST(TidyNumberText, TrimsOnlyTrailingZerosWhenTheFlagIsSet) {
  const RewriteCase cases[] = {
      {"+2", "+2"},
      {"007", "007"},
      {".50", ".5"},
      {"2.5000", "2.5"},
      {"(1.5000*10^-7)", "(1.5*10^-7)"},
      {"3.1416", "3.1416"},
      {"2*0.5000-2", "2*0.5-2"},
      {"", ""},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(Tidied(c.input, true), c.expected) << c.input;
}
