#include "eval/wide_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Integer products below 2^128 are exact: taking a factor out again gives
// it back to the last bit.
TEST(WideNumber, HoldsIntegerProductsBelowTwoToThe128Exactly) {
  const Number a = 9223372036854775809.0L;   // 2^63 + 1
  const Number b = 18446744073709551557.0L;  // the largest prime below 2^64
  const WideNumber product = Times(Wide(a), Wide(b));
  EXPECT_EQ(Rounded(Divide(product, Wide(b))), a);
  EXPECT_EQ(Rounded(Divide(product, Wide(a))), b);
  EXPECT_EQ(Rounded(RaisedTo(Wide(3), 40)), 12157665459056928801.0L);
  EXPECT_EQ(Rounded(RaisedTo(Wide(10), 27)), 1e27L);
  EXPECT_EQ(Rounded(Times(Divide(Wide(1), Wide(3)), Wide(3))), 1);
}

TEST(WideNumber, ReadsADecimalAsItIsWritten) {
  EXPECT_EQ(Rounded(WideDecimal({false, 15, -1})), 1.5L);
  EXPECT_EQ(Rounded(WideDecimal({true, 3, 30})), 3e30L);  // the magnitude
  EXPECT_EQ(Rounded(WideDecimal({false, 1, -4000})), 1e-4000L);
  // 1.0000001 is no Number; its square in twice the precision is exactly
  // 1.00000020000001 before rounding, and 1.0000001 minus its Number is kept.
  const WideNumber base = WideDecimal({false, 10000001, -7});
  EXPECT_EQ(Rounded(Times(base, base)), 1.00000020000001L);
  EXPECT_NE(base.lo, 0);
}

// Past the range the power is infinite or 0 when rounded, and so is its
// reciprocal the other way; subnormals come out as such.
TEST(WideNumber, RoundsPastTheRangeToInfinityOrZero) {
  EXPECT_EQ(Rounded(RaisedTo(Wide(2), 16383)), 0x1p16383L);
  EXPECT_EQ(Rounded(RaisedTo(Wide(2), 16384)), HUGE_VALL);
  EXPECT_EQ(Rounded(RaisedTo(Wide(0.5L), 16445)), std::numeric_limits<Number>::denorm_min());
  EXPECT_EQ(Rounded(RaisedTo(Wide(0.5L), 16500)), 0);
  const WideNumber huge = RaisedTo(Wide(10), 1000000);
  EXPECT_EQ(Rounded(huge), HUGE_VALL);
  EXPECT_EQ(Rounded(Divide(Wide(1), huge)), 0);
  EXPECT_EQ(Rounded(RaisedTo(Wide(-3), 3)), -27);
}

}  // namespace
