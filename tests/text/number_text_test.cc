#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr Number kInfinity = std::numeric_limits<Number>::infinity();

TEST(NumberText, ScientificTextHasSeventeenDigitsRoundedByTheSteps) {
  struct Case {
    Number value;
    const char* expected;
  };
  const Case cases[] = {
      {1.5L, " 1.5000000000000000E+0000"},
      {0.0L, " 0.0000000000000000E+0000"},
      {-0.0L, "-0.0000000000000000E+0000"},
      {-2.0L, "-2.0000000000000000E+0000"},
      {1.0L / 3, " 3.3333333333333333E-0001"},
      {2.0L / 3, " 6.6666666666666667E-0001"},
      {-0.05L, "-5.0000000000000000E-0002"},
      {0.2L, " 2.0000000000000000E-0001"},
      {0.0001L, " 1.0000000000000000E-0004"},
      {1.5e-7L, " 1.5000000000000000E-0007"},
      {1e20L, " 1.0000000000000000E+0020"},
      // The rounding carries into a new leading digit.
      {9.99999999999999999L, " 1.0000000000000000E+0001"},
      {99.9999999999999999L, " 1.0000000000000000E+0002"},
      // A leading term just below 1 counts as the integer digit 0.
      {99999999999999999.0L, " 0.9999999999999999E+0017"},
      // Eighteen integer digits are cut, nineteen are rounded by the eighteenth.
      {123456789012345678.0L, " 1.2345678901234567E+0017"},
      {1234567890123456789.0L, " 1.2345678901234568E+0018"},
      // The fraction rounds the last place even after a cut integer part.
      {123456789012345678.25L, " 1.2345678901234567E+0017"},
      {123456789012345678.5L, " 1.2345678901234568E+0017"},
      {1e-300L, " 1.0000000000000000E-0300"},
      {1e4000L, " 1.0000000000000000E+4000"},
      {std::numeric_limits<Number>::max(), " 1.1897314953572318E+4932"},
      {std::numeric_limits<Number>::denorm_min(), " 3.6451995318824746E-4951"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScientificText(c.value), c.expected) << c.expected;
}

TEST(NumberText, FixedTextRoundsHalfAwayFromZeroToTheDecimals) {
  struct Case {
    Number value;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {2.5L, 4, "2.5000"},
      {2.5L, 0, "3"},
      {-2.5L, 0, "-3"},
      {0.5L, 0, "1"},
      {0.3L, 0, "0"},
      {0.0L, 0, "0"},
      {0.0L, 4, "0.0000"},
      {-0.0L, 0, "-0"},
      {17.0L, 0, "17"},
      {-300.0L, 0, "-300"},
      {-0.05L, 4, "-0.0500"},
      {1.0L / 3, 4, "0.3333"},
      {2.0L / 3, 4, "0.6667"},
      // Exact halves round away from zero.
      {0.125L, 2, "0.13"},
      {-0.125L, 2, "-0.13"},
      {0.25L, 1, "0.3"},
      {1.5L, 0, "2"},
      {0.0625L, 3, "0.063"},
      {0.1249L, 2, "0.12"},
      // A decimal half rounds as written, though held a hair below or above.
      {536.85L, 1, "536.9"},
      {-536.85L, 1, "-536.9"},
      {0.15L, 1, "0.2"},
      {2.675L, 2, "2.68"},
      {1.005L, 2, "1.01"},
      {1.0049999L, 2, "1.00"},
      // A carry through every digit reaches the guard digit.
      {9.99L, 1, "10.0"},
      {0.99999L, 2, "1.00"},
      // Small values: rounded at the last decimal, or no digits at all.
      {0.00005L, 4, "0.0001"},
      {0.00004L, 4, "0.0000"},
      {0.000004L, 4, "0.0000"},
      {1.5e-7L, 4, "0.0000"},
      // Seventeen significant digits at most; further places are zeros.
      {123456789012345.6789L, 4, "123456789012345.6800"},
      {1e20L, 0, "100000000000000000000"},
      {1e20L, 2, "100000000000000000000.00"},
      {123456789012345678.0L, 0, "123456789012345670"},
      // The leading integer digit 0 of the scientific digits takes one of the places.
      {99999999999999999.0L, 0, "099999999999999990"},
      // The decimals are limited to 17.
      {1.0L / 3, 20, "0.33333333333333333"},
      {1e-300L, 17, "0.00000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.expected) << c.expected;
}

TEST(NumberText, NonFiniteValuesGiveTextThatReadsAsNoNumber) {
  EXPECT_EQ(ScientificText(kInfinity), " Inf");
  EXPECT_EQ(ScientificText(-kInfinity), "-Inf");
  EXPECT_EQ(FixedText(-kInfinity, 4), "-Inf");
  EXPECT_EQ(FixedText(std::numeric_limits<Number>::quiet_NaN(), 0), "NaN");
}

// Within 2*10^-16 of the second value: the error that a step or two of
// seventeen-digit tokens leave, and no more.
TEST(NumberText, AgreeToSeventeenDigitsAllowsTheRoundingOfAStepOrTwo) {
  const Number third = 1.0L / 3;
  EXPECT_TRUE(AgreeToSeventeenDigits(0.33333333333333333L, third));
  EXPECT_TRUE(AgreeToSeventeenDigits(0.33333333333333339L, third));
  EXPECT_FALSE(AgreeToSeventeenDigits(0.3333333333333335L, third));
  EXPECT_TRUE(AgreeToSeventeenDigits(9.4247779607693796L, 3 * kPi));
  EXPECT_FALSE(AgreeToSeventeenDigits(3.14159265358979L, kPi));
  EXPECT_TRUE(AgreeToSeventeenDigits(0, 0));
  EXPECT_FALSE(AgreeToSeventeenDigits(1e-4000L, 0));
}

}  // namespace
