/*
 * Pins the decimal reader to fixed examples: which texts it accepts, the value each gives, and
 * what happens at zero and at the ends of the range. The rows of a table run through one loop, and
 * the text is attached to each check so that a failure names its row. ReadDecimal is checked for
 * the rounded Number, ReadExactDecimal for the sign, digits and power of ten before rounding. The
 * tests share no state.
 */
#include "text/decimal_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr Number kInfinity = std::numeric_limits<Number>::infinity();

TEST(DecimalReading, ReadDecimalAcceptsTheWholeGrammar) {
  struct Case {
    const char* text;
    // Written with the L suffix: 0.1 as a double would already be rounded to fewer bits and differ
    // from the Number read.
    Number expected;
  };
  const Case cases[] = {
      {"2", 2.0L},
      {"  \t 2", 2.0L},
      {"+2", 2.0L},
      {"-1.5E2", -150.0L},
      {"-1.5e+2", -150.0L},
      {"25E-1", 2.5L},
      {".5", 0.5L},
      {"5.", 5.0L},
      {"007", 7.0L},
      // The Number nearest to the decimal, as the compiler rounds the literal.
      {"0.1", 0.1L},
      {"3.3333333333333333", 3.3333333333333333L},
      {"1.2345678901234567", 1.2345678901234567L},
      {"99999999999999999", 99999999999999999.0L},
      {"1E4932", 1e4932L},
      {"1E-1", 0.1L},
      {"1E9", 1e9L},
      {"1E27", 1e27L},
      {"1E28", 1e28L},
      {"1E-28", 1e-28L},
      {"4.5E-4951", 4.5e-4951L},
      {"0.30000000000000000000000001", 0.30000000000000000000000001L},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
      {"12345678901234567890123.4567e-30", 12345678901234567890123.4567e-30L},
      {"0.000000000000000000000000000000000000125", 1.25e-37L},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the wanted result, so a call that leaves it unset fails the check
    // below.
    bool ok = false;
    // Compared without tolerance, so a result one step away from the nearest Number fails.
    EXPECT_EQ(ReadDecimal(c.text, ok), c.expected) << c.text;
    EXPECT_TRUE(ok) << c.text;
  }
}

TEST(DecimalReading, ReadDecimalRejectsTextOutsideTheGrammar) {
  // Blanks may lead but not follow, and at least one digit must stand before the exponent and one
  // within it.
  const char* cases[] = {"",      " ",   "\t",  ".",    "+",    "-",    "2 ",  "2\t",
                         "1.2.3", "abc", "e5",  "1e",   "1e+",  "1E5x", "- 1", "--1",
                         "+-1",   "1_",  "1,5", "0x10", "1E 5", "1..2", "E",   ".e1"};
  for (const char* text : cases) {
    bool ok = true;
    EXPECT_EQ(ReadDecimal(text, ok), 0.0L) << '"' << text << '"';
    EXPECT_FALSE(ok) << '"' << text << '"';
  }
}

TEST(DecimalReading, ReadDecimalKeepsTheSignOfZeroAndSaturatesLongExponents) {
  bool ok = false;
  // The sign bit is asked for because -0 compares equal to 0.
  EXPECT_TRUE(std::signbit(ReadDecimal("-0", ok)));
  EXPECT_TRUE(ok);
  // Exponents far past the range give infinity or zero at once.
  EXPECT_EQ(ReadDecimal("1E999999", ok), kInfinity);
  // This exponent is too long for a 64-bit integer, so adding up its digits without a cap would
  // overflow.
  EXPECT_EQ(ReadDecimal("1E99999999999999999999999999", ok), kInfinity);
  EXPECT_EQ(ReadDecimal("-1E999999", ok), -kInfinity);
  EXPECT_EQ(ReadDecimal("1E-999999", ok), 0.0L);
  // The value is 10^-6001, small through its places after the point alone, with no exponent
  // written.
  EXPECT_EQ(ReadDecimal("0." + std::string(6000, '0') + "1", ok), 0.0L);
  EXPECT_TRUE(ok);
  // Zero at any power of ten is zero.
  EXPECT_EQ(ReadDecimal("0E5000", ok), 0.0L);
  EXPECT_TRUE(ok);
}

// The decimal as written, before it is rounded: significand and power of
// ten, with at most nineteen significant digits.
TEST(DecimalReading, ReadExactDecimalKeepsTheDigitsAsWritten) {
  struct Case {
    const char* text;
    // Added to the text's own exponent: "1.5" is 15 with exponent -1, and 300 makes that 299.
    int powerOfTen;
    bool negative;
    std::uint64_t significand;
    // Belongs to the last digit written, trailing zeros included: "-2.50" gives 250 and -2, not 25
    // and -1.
    int exponent;
  };
  const Case cases[] = {
      {"1.0000001", 0, false, 10000001, -7},
      {"-2.50", 0, true, 250, -2},
      {"0.000312", 0, false, 312, -6},
      {"1.5", 300, false, 15, 299},
      {"1234567890123456789", 0, false, 1234567890123456789u, 0},
      {"12E-3", 0, false, 12, -3},
      {"0", 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    ExactDecimal decimal;
    // An assertion that ends the test, since the fields mean nothing after a failed read.
    ASSERT_TRUE(ReadExactDecimal(c.text, c.powerOfTen, decimal)) << c.text;
    EXPECT_EQ(decimal.negative, c.negative) << c.text;
    EXPECT_EQ(decimal.significand, c.significand) << c.text;
    EXPECT_EQ(decimal.exponent, c.exponent) << c.text;
  }
  ExactDecimal decimal;
  // This value would still fit in 64 unsigned bits; the limit is the count of digits.
  EXPECT_FALSE(ReadExactDecimal("12345678901234567891", 0, decimal)) << "twenty digits";
  EXPECT_FALSE(ReadExactDecimal("1.2.3", 0, decimal));
  EXPECT_FALSE(ReadExactDecimal("", 0, decimal));
}

}  // namespace
