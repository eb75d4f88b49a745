/*
 * Checks the text form in which numbers travel inside an expression: a mantissa and a power of ten
 * between "[$" and "$]", with an underscore for a minus sign. MakeToken writes that form from a
 * Number, TokenValue and TokenDecimal read it back, IsNumberText judges whether a text is one
 * number, and ToDisplayText turns the tokens within a line into what the user sees. Display
 * depends on the global decimals setting, so the display tests share a fixture that resets it. The
 * last test runs whole input lines to show these steps working together.
 */
#include "text/number_token.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "test_support.h"
#include "vars/settings.h"

namespace {

// The underscore is the number's own sign. A "-" in front of the bracket is a separate sign, so
// the display tests can place this token after an operator without two minus signs running
// together.
const std::string kMinusTwo = "[$_2.0000000000000000$0000$]";

// The tests show tokens with the decimals setting; every test starts from DEC 4.
class NumberTokenDisplay : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  // Settings are global and one test here overwrites the decimals, so they are reset afterwards
  // too, or tests outside this fixture would inherit the last value.
  void TearDown() override { ResetSettings(); }
};

// The digits are those of ScientificText in another notation: the sign space and the exponent's
// plus disappear, and "E" becomes "$". Its odd cases carry over as well, so 99999999999999999
// keeps the leading digit 0 with exponent 17.
TEST(NumberToken, MakeTokenWritesTheScientificDigits) {
  struct Case {
    Number value;
    const char* expected;
  };
  const Case cases[] = {
      {1.5L, "[$1.5000000000000000$0000$]"},
      {0.0L, "[$0.0000000000000000$0000$]"},
      {-0.0L, "[$_0.0000000000000000$0000$]"},
      {-2.0L, "[$_2.0000000000000000$0000$]"},
      {1.0L / 3, "[$3.3333333333333333$_0001$]"},
      {2.0L / 3, "[$6.6666666666666667$_0001$]"},
      {-0.05L, "[$_5.0000000000000000$_0002$]"},
      {0.0001L, "[$1.0000000000000000$_0004$]"},
      {0.00005L, "[$5.0000000000000000$_0005$]"},
      {1.5e-7L, "[$1.5000000000000000$_0007$]"},
      {1e20L, "[$1.0000000000000000$0020$]"},
      {123456789012345678.0L, "[$1.2345678901234567$0017$]"},
      {1234567890123456789.0L, "[$1.2345678901234568$0018$]"},
      {99999999999999999.0L, "[$0.9999999999999999$0017$]"},
      {9.99999999999999999L, "[$1.0000000000000000$0001$]"},
      {99.9999999999999999L, "[$1.0000000000000000$0002$]"},
      {1e-300L, "[$1.0000000000000000$_0300$]"},
      {-1e4000L, "[$_1.0000000000000000$4000$]"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeToken(c.value), c.expected) << c.expected;
}

// The death is demanded only where debug checks are compiled in; with NDEBUG the macro merely runs
// the call. The empty pattern accepts whatever message is printed.
TEST(NumberToken, MakeTokenRefusesNonFiniteValuesInDebugBuilds) {
  EXPECT_DEBUG_DEATH(MakeToken(std::numeric_limits<Number>::infinity()), "");
  EXPECT_DEBUG_DEATH(MakeToken(std::numeric_limits<Number>::quiet_NaN()), "");
}

TEST(NumberToken, TokenValueReadsTokensAndPlainNumbers) {
  struct Case {
    std::string text;
    Number expected;
  };
  const Case cases[] = {
      {"2", 2.0L},
      {" 2", 2.0L},
      {"-1.5E2", -150.0L},
      {"3E2", 300.0L},
      {"[$1.5000000000000000$0000$]", 1.5L},
      {"-[$2.2500000000000000$0000$]", -2.25L},
      {"[$_2.2500000000000000$0000$]", -2.25L},
      {"+[$2.2500000000000000$0000$]", 2.25L},
      {"+[$_2.2500000000000000$0000$]", -2.25L},
      // Neither a number nor a token.
      {"2 ", 0.0L},
      {"abc", 0.0L},
      {"", 0.0L},
      {"-", 0.0L},
      {"-[", 0.0L},
      {"--[$2.0000000000000000$0000$]", 0.0L},
      // Unreadable parts count as 0.
      {"[", 0.0L},
      {"[$", 0.0L},
      {"[$]", 0.0L},
      {"[$$]", 0.0L},
      {"[$abc$0000$]", 0.0L},
      {"[$2.5$abc$]", 2.5L},
      {"[$2.5", 2.5L},
  };
  for (const Case& c : cases) EXPECT_EQ(TokenValue(c.text), c.expected) << c.text;
}

// Equality is exact here, with no tolerance. Scaling the mantissa by an already rounded power of
// ten could miss by one unit in the last place, and these cases would then fail.
TEST(NumberToken, TokenValueIsTheNearestNumberToTheDecimalWritten) {
  // The compiler rounds each literal to the nearest Number: an independent reading.
  const struct {
    const char* token;
    Number expected;
  } cases[] = {
      {"[$5.0000000000000000$_0001$]", 0.5L},
      {"[$_5.0000000000000000$_0001$]", -0.5L},
      {"[$2.5000000000000000$_0001$]", 0.25L},
      {"[$1.0000000000000000$0002$]", 100.0L},
      {"[$1.0000000000000000$0009$]", 1e9L},
      {"[$1.0000000000000000$0011$]", 1e11L},
      {"[$1.0000000000000000$0015$]", 1e15L},
      {"[$1.0000000000000000$0016$]", 1e16L},
      {"[$3.3333333333333333$_0001$]", 0.33333333333333333L},
      {"[$6.6666666666666667$_0001$]", 0.66666666666666667L},
      {"[$_1.2345678901234568$0018$]", -1234567890123456800.0L},
      {"[$1.0000000000000000$_0300$]", 1e-300L},
      {"[$1.2345678901234567$_4000$]", 1.2345678901234567e-4000L},
      {"[$9.9999999999999999$4931$]", 9.9999999999999999e4931L},
      {"-[$1.0000000000000000$_0001$]", -0.1L},
      // The exponent as the tidied line has it.
      {"[$1.5$2$]", 150.0L},
      {"[$1.5$_1$]", 0.15L},
  };
  for (const auto& c : cases) EXPECT_EQ(TokenValue(c.token), c.expected) << c.token;
}

// Stricter than TokenValue: the unclosed "[$1.5$0" is refused, though TokenValue still reads a
// value from an unclosed token. Two tokens joined by an operator are an expression, not a number,
// even though the text starts and ends like a token.
TEST(NumberToken, IsNumberTextTellsNumbersFromOtherTexts) {
  const char* numbers[] = {"2",           "-5",          "+3",
                           "0.5",         "1E5",         "[$1.5000000000000000$0000$]",
                           "-[$2.5$_1$]", "+[$2.5$_1$]", "[$_2.5$17$]"};
  for (const char* text : numbers) EXPECT_TRUE(IsNumberText(text)) << text;
  const char* others[] = {"",     "2,3",       "2+3",       "\"1+1\"",         "[$",        "[$1.5$0",
                          "[$$]", "[$1.5$x$]", "--[$1$0$]", "[$1$0$]+[$1$0$]", "[$1$0$0$]", "2 "};
  for (const char* text : others) EXPECT_FALSE(IsNumberText(text)) << text;
}

TEST(NumberToken, TokensReadBackToTheirValue) {
  const Number values[] = {1.5L, -2.0L, 1.0L / 3, -0.05L, 1e20L, 1.5e-7L, 123456789.125L};
  for (Number value : values) {
    // Seventeen significant digits: within half a unit of the seventeenth.
    Number back = TokenValue(MakeToken(value));
    // The relative bound holds for any leading digit. Half a unit of the seventeenth digit is
    // 5e-17 times the power of ten, and the value is at least that power. For 1/3 the token is off
    // by about 3.3e-18, within the 1.7e-17 allowed.
    EXPECT_LE(std::fabs(back - value), std::fabs(value) * 5e-17L) << MakeToken(value);
  }
}

// Whole mantissas lose their decimals, others keep four. So 1 with exponent 20 shows as 1*10^20,
// while 0.9999999999999999 with exponent 17 rounds to 1.0000 and keeps both its zeros and its
// exponent.
TEST_F(NumberTokenDisplay, WorkedExamplesWithFourDecimals) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"[$1.5000000000000000$0000$]", "1.5000"},
      {"[$0.0000000000000000$0000$]", "0"},
      {"[$3.3333333333333333$_0001$]", "0.3333"},
      {"[$6.6666666666666667$_0001$]", "0.6667"},
      {"[$_5.0000000000000000$_0002$]", "-0.0500"},
      {"[$1.0000000000000000$_0004$]", "0.0001"},
      {"[$5.0000000000000000$_0005$]", "(5*10^-5)"},
      {"[$1.5000000000000000$_0007$]", "(1.5000*10^-7)"},
      {"[$1.0000000000000000$0020$]", "(1*10^20)"},
      {"[$1.2345678901234567$0017$]", "(1.2346*10^17)"},
      {"[$0.9999999999999999$0017$]", "(1.0000*10^17)"},
      {"[$_1.2345678901234568$0018$]", "(-1.2346*10^18)"},
      {"[$1.0000000000000000$_0300$]", "(1*10^-300)"},
      {"[$_0.0000000000000000$0000$]", "-0"},
      // The fold bounds are inclusive.
      {"[$1.0000000000000000$0016$]", "10000000000000000"},
      {"[$1.2000000000000000$0016$]", "12000000000000000"},
      {"[$1.0000000000000000$_0004$]", "0.0001"},
      {"[$1.0000000000000000$0017$]", "(1*10^17)"},
      {"[$1.0000000000000000$_0005$]", "(1*10^-5)"},
      // Exponents shortened by the tidying of a line.
      {"[$1.5000000000000000$17$]", "(1.5000*10^17)"},
      {"[$1.5000000000000000$_7$]", "(1.5000*10^-7)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToDisplayText(c.text, ShownDecimals()), c.expected) << c.text;
}

// After "+" or "-" the sign merges with the operator, so 3 minus -2 shows as 3+2. After "*" or "/"
// it stays bare. Before a postfix operator or a power, parentheses are needed, since -2^2 would
// read as the negative of 2^2; that rule wins even after "*".
TEST_F(NumberTokenDisplay, NegativeValuesFollowTheirNeighbours) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {kMinusTwo, "-2"},
      {"3*" + kMinusTwo, "3*-2"},
      {"3/" + kMinusTwo, "3/-2"},
      {"3^" + kMinusTwo, "3^(-2)"},
      {"3+" + kMinusTwo, "3-2"},
      {"3-" + kMinusTwo, "3+2"},
      {kMinusTwo + "!", "(-2)!"},
      {kMinusTwo + "%", "(-2)%"},
      {kMinusTwo + "'", "(-2)'"},
      {kMinusTwo + "^2", "(-2)^2"},
      {kMinusTwo + "\xF8", "(-2)\xF8"},
      {"3*" + kMinusTwo + "!", "3*(-2)!"},
      {"(" + kMinusTwo + ")", "((-2))"},
      {"MEAN(1," + kMinusTwo + ")", "MEAN(1,(-2))"},
      {"X" + kMinusTwo, "X(-2)"},
      {kMinusTwo + "+1", "-2+1"},
      // The power form carries its own parentheses.
      {"3+[$_1.5000000000000000$_0007$]", "3+(-1.5000*10^-7)"},
      {"-[$2.2500000000000000$0000$]", "-2.2500"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToDisplayText(c.text, ShownDecimals()), c.expected) << c.text;
}

TEST_F(NumberTokenDisplay, SeveralTokensAreReplacedFromLeftToRight) {
  EXPECT_EQ(ToDisplayText("2*[$5.0000000000000000$_0001$]+[$_2.0000000000000000$0000$]", ShownDecimals()),
            "2*0.5000-2");
  // Each token is judged by its own neighbours: the first opens the line and stays -2, the second
  // turns the minus before it into a plus, and the third follows "*" and stays bare.
  EXPECT_EQ(ToDisplayText(kMinusTwo + "-" + kMinusTwo + "*" + kMinusTwo, ShownDecimals()), "-2+2*-2");
}

// The whole setting counts, and the display caps it at seventeen places:
// DEC 256 once wrapped around to 0, and DEC 260 to 4.
TEST_F(NumberTokenDisplay, TheDecimalsSettingCountsWholeUpToSeventeenPlaces) {
  const std::string third = "[$3.3333333333333333$_0001$]";
  struct Case {
    std::int16_t decimals;
    std::string text;
    const char* expected;
  };
  // The lower fold bound moves with the decimals: at 0 places exponent -1 already folds, while at
  // 17 places -17 is still written out, 1.5*10^-17 rounding up to a 2 in the last place. Exponent
  // -18 folds even when the setting is 20.
  const Case cases[] = {
      {0, third, "(3*10^-1)"},
      {0, "[$2.5000000000000000$0000$]", "3"},
      {0, "[$1.0000000000000000$0000$]", "1"},
      {17, third, "0.33333333333333333"},
      {20, third, "0.33333333333333333"},
      {256, third, "0.33333333333333333"},
      {260, third, "0.33333333333333333"},
      {32767, third, "0.33333333333333333"},
      // Past seventeen places no exponent folds further: a small value is
      // not shown as zeros.
      {17, "[$1.5000000000000000$_0017$]", "0.00000000000000002"},
      {20, "[$1.5000000000000000$_0018$]", "(1.50000000000000000*10^-18)"},
      {300, "[$1.0000000000000000$_0200$]", "(1*10^-200)"},
  };
  for (const Case& c : cases) {
    // Must come before ShownDecimals() is called, because ToDisplayText receives the number of
    // places as an argument.
    settings.decimals = c.decimals;
    EXPECT_EQ(ToDisplayText(c.text, ShownDecimals()), c.expected) << c.decimals << " " << c.text;
  }
}

TEST_F(NumberTokenDisplay, MalformedTokensNeverFail) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // A token ends at the first "$]" after its opening, so a nested one leaves the outer "$]" behind
  // as plain text. Without a closing mark the text stays untouched. A mantissa with its own huge
  // exponent overflows to Inf, but a zero mantissa stays 0.
  const Case cases[] = {
      {"2+3", "2+3"},
      {"", ""},
      {"[$1.5$0", "[$1.5$0"},
      {"$][$", "$][$"},
      {"[$]", "0"},
      {"[$$]", "0"},
      {"[$$]]", "0]"},
      {"$]x[$1$0$]", "$]x1"},
      {"[$abc$0000$]", "0"},
      {"[$abc$0020$]", "(0*10^20)"},
      {"[$1.5$xyz$]", "1.5000"},
      {"[$1E99999$0$]", "Inf"},
      {"3+[$0E9999$0$]", "3+0"},
      {"[$[$1$0$]$]", "0$]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToDisplayText(c.text, ShownDecimals()), c.expected) << c.text;
}

TEST(NumberToken, TokenDecimalIsTheDecimalThatTokenValueRounds) {
  struct Case {
    std::string text;
    bool negative;
    std::uint64_t significand;
    int exponent;
  };
  // The value is significand times 10^exponent, with the point moved out of the mantissa: sixteen
  // decimals and exponent -3 give 25000000000000000 and -19. Trailing zeros are kept, and two
  // minus signs cancel.
  const Case cases[] = {
      {"[$1.0000001000000000$0000$]", false, 10000001000000000, -16},
      {"[$_2.5000000000000000$_0003$]", true, 25000000000000000, -19},
      {"-[$1.5000000000000000$0020$]", true, 15000000000000000, 4},
      {"+[$_1.5000000000000000$0020$]", true, 15000000000000000, 4},
      {"-[$_1.5000000000000000$0020$]", false, 15000000000000000, 4},
      {"7.25", false, 725, -2},
      {"-3", true, 3, 0},
  };
  for (const Case& c : cases) {
    ExactDecimal decimal;
    // Stops the test on a refusal, since the fields below mean something only after a successful
    // read.
    ASSERT_TRUE(TokenDecimal(c.text, decimal)) << c.text;
    EXPECT_EQ(decimal.negative, c.negative) << c.text;
    EXPECT_EQ(decimal.significand, c.significand) << c.text;
    EXPECT_EQ(decimal.exponent, c.exponent) << c.text;
  }
  // Refusal is reported here, where TokenValue would answer 0. The twenty-digit number is refused
  // although it would fit in 64 bits, and inside the brackets only the underscore counts as a
  // minus.
  for (const char* text : {"abc", "[$_-1$0$]", "[1$0$]", "--[$1$0$]", "12345678901234567891"}) {
    ExactDecimal decimal;
    EXPECT_FALSE(TokenDecimal(text, decimal)) << text;
  }
}

TEST(NumberTokenEndToEnd, ResultsShowTheRoundedDigits) {
  EXPECT_EQ(RunPlain("1/3\n").output, "1/3\n0.3333\n\n");
  EXPECT_EQ(RunPlain("DEC 0\n1/3\n").output, "Current decimals to show are now 0.\n\n1/3\n(3*10^-1)\n\n");
  EXPECT_EQ(RunPlain("DEC 20\n1/3\n").output,
            "Current decimals to show are now 20.\n\n1/3\n0.33333333333333333\n\n");
  EXPECT_EQ(RunPlain("DEC 256\n1/3\n").output,
            "Current decimals to show are now 256.\n\n1/3\n0.33333333333333333\n\n");
  // The half rounds the seventeenth digit up and carries through to a mantissa of exactly 1, hence
  // "1" here and not the "1.0000" that 0.9999999999999999 gives.
  EXPECT_EQ(RunPlain("99999999999999999+0.5\n").output, "99999999999999999+0.5\n(1*10^17)\n\n");
}

}  // namespace
