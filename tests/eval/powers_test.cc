#include "eval/powers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Integer powers whose value Number holds, worked out with integers.
TEST(IntegerPower, IsExactWhereNumberHoldsThePower) {
  struct Case {
    Number base;
    Number exponent;
    Number expected;
  };
  const Case cases[] = {
      {2, 10, 1024},
      {-2, 3, -8},
      {7, 0, 1},
      {3, 35, 50031545098999707.0L},
      {3, 40, 12157665459056928801.0L},
      {7, 22, 3909821048582988049.0L},
      {-3, 39, -4052555153018976267.0L},
      {2, 64, 18446744073709551616.0L},
      {10, 27, 1e27L},  // 5^27 * 2^27, with 5^27 below 2^64
      {2, -1, 0.5L},
      {2, -64, 0x1p-64L},
      {-2, -3, -0.125L},
      {2, 16383, 0x1p16383L},
      {2, -16445, 0x1p-16445L},  // the smallest subnormal
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntegerPower(c.base, c.exponent), c.expected)
        << static_cast<double>(c.base) << "^" << static_cast<double>(c.exponent);
  }
}

// Powers of the Number nearest to each base, worked out at 300 bits: the
// product of repeated multiplication drifted by about one unit of the last
// place per factor.
TEST(IntegerPower, StaysWithinAUnitOfTheLastPlace) {
  struct Case {
    Number base;
    Number exponent;
    Number expected;
  };
  const Case cases[] = {
      {1.0000001L, 200000000, 485164710.239845486623021L},
      {0.999999L, 1000000, 0.3678792572316361522558569L},
      {1.1L, 1000, 2.4699329180058263828133e+41L},
      {0.1L, 3, 0.001000000000000000000040658L},
      {1.5L, -3, 0.2962962962962962962962963L},
      {3.7L, -11, 0.0000005620578726257706562989744L},
      {-1.01L, 99, -2.678033494476758505908514L},
      // 2^63 squares' worth of multiplications the one-by-one way.
      {1 + 0x1p-63L, 0x1p63L, 2.718281828459045235212929L},
      // From 2^64 on, through logarithms.
      {1 + 0x1p-63L, 0x1p64L, 7.389056098930650226429304L},
  };
  for (const Case& c : cases) {
    const Number r = IntegerPower(c.base, c.exponent);
    const Number unit = std::nextafter(std::fabs(c.expected), HUGE_VALL) - std::fabs(c.expected);
    EXPECT_LE(std::fabs(r - c.expected), unit)
        << static_cast<double>(c.base) << "^" << static_cast<double>(c.exponent);
  }
}

// Past the range the squares stop: the power is infinite or 0, with the
// sign of an odd power of a negative base.
TEST(IntegerPower, StopsOnceThePowerHasLeftTheRange) {
  EXPECT_EQ(IntegerPower(1, 2000000000), 1);
  EXPECT_EQ(IntegerPower(-1, 2000000000), 1);
  EXPECT_EQ(IntegerPower(-1, 2000000001), -1);
  EXPECT_EQ(IntegerPower(-1, -2147483647), -1);
  EXPECT_EQ(IntegerPower(-1, 9223372036854775807.0L), -1);
  EXPECT_EQ(IntegerPower(-1, 0x1p70L), 1);
  EXPECT_EQ(IntegerPower(0.5L, 2000000000), 0);
  EXPECT_FALSE(std::signbit(IntegerPower(-0.5L, 2000000000)));
  EXPECT_TRUE(std::signbit(IntegerPower(-0.5L, 2000000001)));
  EXPECT_EQ(IntegerPower(0.9L, 2147483647), 0);
  EXPECT_EQ(IntegerPower(10, 2000000000), HUGE_VALL);
  EXPECT_EQ(IntegerPower(-10, 5001), -HUGE_VALL);
  EXPECT_EQ(IntegerPower(-10, 5000), HUGE_VALL);
  EXPECT_EQ(IntegerPower(2, 16384), HUGE_VALL);
  EXPECT_EQ(IntegerPower(2, -16446), 0);
  EXPECT_EQ(IntegerPower(0.5L, -16446), HUGE_VALL);
  EXPECT_TRUE(std::signbit(IntegerPower(-10, -5001)));
  EXPECT_EQ(IntegerPower(1.5L, 1e30L), HUGE_VALL);
}

}  // namespace
