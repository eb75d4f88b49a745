/*
 * Tests CallFunction, which takes a function name and its arguments as comma-separated text,
 * returns a Number and reports failure through an error text that is empty on success. Tables of
 * cases run through two checkers: one compares as doubles, the other in units of the last place
 * for results that need full precision or the full range. RND is tested with a fixed clock,
 * because its draws depend on the time of day. The last tests type whole lines through RunPlain
 * and look at the steps or the final line.
 */
#include "eval/functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/clock.h"
#include "test_support.h"
#include "text/number_token.h"

namespace {

// The arguments are a std::string because some rows build them at run time with MakeToken; the
// rows of ErrorCase are plain literals.
struct ValueCase {
  const char* name;
  std::string arguments;
  Number expected;
};

struct ErrorCase {
  const char* name;
  const char* arguments;
  const char* message;
};

// Close to the last bits of a 64-bit mantissa, relative to the value.
void ExpectValue(const ValueCase& c) {
  std::string error;
  Number value = CallFunction(c.name, c.arguments, false, error);
  std::string input = std::string(c.name) + "(" + c.arguments + ")";
  EXPECT_EQ(error, "") << input;
  // The tolerance is absolute up to 1 and relative above it: 1e-15 for an expected 0, about 1e-12
  // for 1024. Without the floor of 1.0 an expected 0 would leave no tolerance at all.
  EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected),
              1e-15 * std::fmax(1.0, std::fabs(static_cast<double>(c.expected))))
      << input;
}

// Within `units` units of the last place of the 64-bit mantissa; 0: exact.
void ExpectWithinUnits(const ValueCase& c, int units) {
  std::string error;
  const Number value = CallFunction(c.name, c.arguments, false, error);
  const std::string input = std::string(c.name) + "(" + c.arguments + ")";
  EXPECT_EQ(error, "") << input;
  if (units == 0) {
    EXPECT_EQ(value, c.expected) << input;
  } else {
    // The comparison stays in Number, since a value such as 1e4932 does not fit a double. The
    // quotient makes the error relative, so the expected value must not be 0 here. With a 64-bit
    // mantissa epsilon is 2^-63, and 4 units allow about 4.3e-19.
    EXPECT_LE(std::fabs(value / c.expected - 1), units * std::numeric_limits<Number>::epsilon()) << input;
  }
}

// The last line that a plain run showed before its closing empty line.
std::string LastShownLine(const std::string& input) {
  std::string output = RunPlain(input + "\n").output;
  // For "SIN(0)\n0\n\n" this drops the last two newlines, and the text after the remaining one is
  // "0". The size check keeps the subtraction from wrapping on a shorter output. If no newline is
  // left, npos + 1 is 0 and the whole text is returned.
  if (output.size() >= 2) output.resize(output.size() - 2);
  return output.substr(output.rfind('\n') + 1);
}

// A fixed time of day for one test; the real clock comes back afterwards.
class FixedClock {
 public:
  FixedClock() { Set(0); }
  // As a destructor this also runs when a test returns early, so the fixed time does not leak into
  // later tests.
  ~FixedClock() { SetClockForTesting(nullptr); }
  void Set(int hundredths) {
    // The lambda copies hundredths because it is called after Set has returned. Hour, minute and
    // second stay the same, so a change in a draw can come only from the hundredth.
    SetClockForTesting([hundredths] { return TimeOfDay{12, 34, 56, hundredths}; });
  }
};

}  // namespace

TEST(CallFunction, TrigonometricFunctionsAndTheirInverses) {
  // The negative arguments pin down the branch of each inverse: ACOT(-1) is 3*pi/4 and not -pi/4,
  // ASEC(-2) is 2*pi/3, while ASIN and ACSC give negative angles.
  const ValueCase cases[] = {
      {"SIN", "0", 0},
      {"COS", "0", 1},
      {"TAN", MakeToken(kPi / 4), 1},
      {"COT", MakeToken(kPi / 4), 1},
      {"SEC", "0", 1},
      {"CSC", MakeToken(kPi / 2), 1},
      {"ASIN", "1", kPi / 2},
      {"ASIN", "-1", -kPi / 2},
      {"ASIN", "0.5", kPi / 6},
      {"ASIN", "-0.5", -kPi / 6},
      {"ACOS", "0", kPi / 2},
      {"ACOS", "1", 0},
      {"ACOS", "-1", kPi},
      {"ACOS", "-0.5", 2 * kPi / 3},
      {"ATAN", "1", kPi / 4},
      {"ATAN", "-1", -kPi / 4},
      {"ATAN", "2", 1.1071487177940905030L},
      {"ATAN", "-1000", -1.5697963271282297526L},
      {"ATAN", "1E30", kPi / 2},
      {"ACOT", "0", kPi / 2},
      {"ACOT", "1", kPi / 4},
      {"ACOT", "-1", 3 * kPi / 4},
      {"ASEC", "1", 0},
      {"ASEC", "-1", kPi},
      {"ASEC", "2", kPi / 3},
      {"ASEC", "-2", 2 * kPi / 3},
      {"ACSC", "1", kPi / 2},
      {"ACSC", "-1", -kPi / 2},
      {"ACSC", "2", kPi / 6},
      {"ACSC", "-2", -kPi / 6},
      {"DEG", MakeToken(kPi), 180},
      {"RAD", "180", kPi},
  };
  for (const ValueCase& c : cases) ExpectValue(c);
}

// Where a formula loses digits (pi/2 - arctan x for a large x, 1/x near
// |x| = 1, a product past the range on the way, a sum that cancels): the
// values of the Numbers nearest to the arguments, worked out with mpmath.
TEST(CallFunction, KeepTheDigitsWhereAFormulaWouldLoseThem) {
  // MEAN of 1E20,1,-1E20 added from left to right would lose the 1, because Numbers near 1E20 are
  // 8 apart with a 64-bit mantissa, and give 0 instead of 1/3. DEG of 2E4930 fits the range at
  // about 1.15E4932, but multiplying by 180 first would reach 3.6E4932 and overflow.
  const ValueCase cases[] = {
      {"ACOT", "1E30", 1e-30L},
      {"ACOT", "-1E30", 3.141592653589793238462643L},
      {"ACOT", "1E4000", 1e-4000L},
      {"ASIN", "0.9999999999", 1.570782184659274192387471L},
      {"ACOS", "0.9999999999", 0.00001414213562242684385019527L},
      {"ASEC", "1.0000000001", 0.00001414213562555297061035257L},
      {"ACSC", "1.0000000001", 1.570782184659271066260711L},
      {"ASEC", "-1.5", 2.300523983021862982686118L},
      {"ACSC", "-1.5", -0.7297276562269663634547967L},
      {"DEG", "2E4930", 1.145915590261646417565956e+4932L},
      {"RAD", "1E4932", 1.745329251994329576934196e+4930L},
      {"MEAN", "1E20,1,-1E20", 1.0L / 3},
      {"MEAN", "1E4000,-1E4000,3", 1},
  };
  for (const ValueCase& c : cases) ExpectWithinUnits(c, 4);
}

TEST(CallFunction, TrigonometryBeyondTwoToTheSixtyThree) {
  // Neighbouring Numbers near 1E30 lie 2^36 apart, far more than a period, so no particular value
  // is expected, just a finite one without an error.
  for (const char* name : {"SIN", "COS", "TAN", "SEC", "CSC", "COT"}) {
    std::string error;
    Number value = CallFunction(name, "-1E30", false, error);
    EXPECT_EQ(error, "") << name;
    EXPECT_TRUE(std::isfinite(value)) << name;
  }
  std::string error;
  // An argument handed back unreduced would be finite too; the bound of 1 catches that.
  EXPECT_LE(std::fabs(CallFunction("SIN", "1E30", false, error)), 1);
}

TEST(CallFunction, LogarithmsRootsAndRounding) {
  // TRUNC goes towards zero and ROUND takes a tie to the even neighbour, so 2.5 gives 2 and 3.5
  // gives 4. The large arguments fail if the value passes through an integer type that is too
  // narrow.
  const ValueCase cases[] = {
      {"LN", "1", 0},
      {"LOG", "100", 2},
      {"LOG", "0.001", -3},
      {"EXP", "1", std::exp(1.0L)},
      {"SQRT", "2", std::sqrt(2.0L)},
      {"ABS", "-3", 3},
      {"TRUNC", "-2.7", -2},
      {"TRUNC", "2.7", 2},
      {"TRUNC", "1E20", 1e20L},  // beyond 64 bits
      {"ROUND", "2.5", 2},
      {"ROUND", "3.5", 4},
      {"ROUND", "-2.5", -2},
      {"ROUND", "-2.6", -3},
      {"ROUND", "10000000000.5", 10000000000.0L},  // beyond 32 bits, tie to even
      {"ROUND", "10000000001.5", 10000000002.0L},
  };
  for (const ValueCase& c : cases) ExpectValue(c);
}

TEST(CallFunction, MeanAndCounts) {
  // COMBR counts with repetition: 3,2 is 4*3/2 = 6. DISP is a falling product, 5*4 = 20, and DISPR
  // a power, 2^10. PERM divides the factorial of the sum by the factorial of each argument, so 2,1
  // gives 3!/(2!*1!) = 3.
  const ValueCase cases[] = {
      {"MEAN", "1,2,3,4", 2.5}, {"MEAN", "5", 5},    {"MEAN", "-5,3", -1},    {"COMB", "5,2", 10},
      {"COMB", "5,5", 1},       {"COMB", "5,0", 1},  {"COMBR", "3,2", 6},     {"COMBR", "0,0", 1},
      {"COMBR", "0,3", 0},      {"DISP", "5,2", 20}, {"DISPR", "2,10", 1024}, {"DISPR", "0,0", 1},
      {"DISPR", "0,2", 0},      {"PERM", "2,1", 3},  {"PERM", "1,1,1", 6},    {"PERM", "0", 1},
      {"COMB", "1754,1", 1754},  // the largest factorial still in range
  };
  for (const ValueCase& c : cases) ExpectValue(c);
}

// A count is the product of the factors that matter, so it is in range
// whenever its value is: worked out with integers, each count Number holds
// exactly comes out exact, and a larger one within a unit of the last place.
TEST(CallFunction, CountsAreRightWhereverTheyAreInRange) {
  // A quotient of factorials would fail here, as 2000! is past the range of Number; COMB of 2000,2
  // needs just 2000*1999/2 = 1999000. COMB of 2000,1999 must use the smaller side, one factor.
  // DISPR of 1,1E30 cannot be worked out by multiplying once for each of the 1E30 places.
  const ValueCase exact[] = {
      {"COMB", "2000,1", 2000},
      {"COMB", "2000,2", 1999000},
      {"COMB", "2000,1999", 2000},
      {"DISP", "2000,2", 3998000},
      {"COMBR", "2000,1", 2000},
      {"COMB", "1E18,1", 1e18L},
      {"COMB", "100000,3", 166661666700000.0L},
      {"COMB", "60,30", 118264581564861424.0L},
      {"COMB", "67,33", 14226520737620288370.0L},  // below 2^64
      {"COMBR", "30,30", 59132290782430712.0L},
      {"DISP", "20,20", 2432902008176640000.0L},
      {"DISPR", "3,35", 50031545098999707.0L},
      {"DISPR", "1,1E30", 1},
      {"PERM", "10,10,10", 5550996791340.0L},
      {"PERM", "0,0", 1},
  };
  for (const ValueCase& c : exact) ExpectWithinUnits(c, 0);
  // Some rows check each other: COMB of 1755,755 and PERM of 1000,755 are the same count, and
  // COMBR of 1000,756 equals COMB of 1755,756.
  const ValueCase large[] = {
      {"COMB", "1755,755", 1.38168859509422780620e519L},   {"COMBR", "1000,756", 1.82763041679130662196e519L},
      {"PERM", "1000,755", 1.38168859509422780620e519L},   {"COMB", "2000,1000", 2.04815162698948971433e600L},
      {"DISP", "1754,1754", 1.97926189010501005538e4930L}, {"COMB", "1E18,3", 1.66666666666666666166e53L},
      {"PERM", "20,20,20", 5.77831214478475823831e26L},
  };
  for (const ValueCase& c : large) ExpectWithinUnits(c, 2);
}

TEST(CallFunction, RefusesArgumentsOutsideItsDomain) {
  // COMB and DISP take exactly two whole numbers, the second between 0 and the first. COMBR and
  // DISPR allow a larger second one, as 0,3 and 2,10 show above. CSC and COT at 0 divide by zero
  // but report an overflow. 1754! is still in range at about 1.98e4930, and one more factor of
  // 1755 takes DISP past it.
  const ErrorCase cases[] = {
      {"ASIN", "2", "Error: ASIN: Argument must be within [-1,+1]."},
      {"ASIN", "-1.0001", "Error: ASIN: Argument must be within [-1,+1]."},
      {"ACOS", "1.5", "Error: ACOS: Argument must be within [-1,+1]."},
      {"ACOS", "2", "Error: ACOS: Argument must be within [-1,+1]."},
      {"ASEC", "0.5", "Error: ASEC: Argument must be outside ]-1,+1[."},
      {"ASEC", "0", "Error: ASEC: Argument must be outside ]-1,+1[."},
      {"ACSC", "-0.5", "Error: ACSC: Argument must be outside ]-1,+1[."},
      {"CSC", "0", "Error: Overflow."},
      {"COT", "0", "Error: Overflow."},
      {"LN", "0", "Error: Cannot calculate natural logarithm."},
      {"LN", "-1", "Error: Cannot calculate natural logarithm."},
      {"LOG", "0", "Error: Cannot calculate decimal logarithm."},
      {"SQRT", "-4", "Error: Cannot calculate square root."},
      {"COMB", "2,5", "Error: Invalid argument for COMB."},
      {"COMB", "5,2,1", "Error: Invalid argument for COMB."},
      {"COMB", "5", "Error: Invalid argument for COMB."},
      {"COMB", "5.5,2", "Error: Invalid argument for COMB."},
      {"COMB", "5,-1", "Error: Invalid argument for COMB."},
      {"COMBR", "-1,2", "Error: Invalid argument for COMBR."},
      {"COMBR", "3,1.5", "Error: Invalid argument for COMBR."},
      {"DISP", "2,5", "Error: Invalid argument for DISP."},
      {"DISP", "5,2,1", "Error: Invalid argument for DISP."},
      {"DISPR", "-2,3", "Error: Invalid argument for DISPR."},
      {"DISPR", "2,-3", "Error: Invalid argument for DISPR."},
      {"PERM", "1.5,1", "Error: Invalid argument for PERM."},
      {"PERM", "-1,2", "Error: Invalid argument for PERM."},
      {"PERM", "2,-1", "Error: Invalid argument for PERM."},
      // An invalid count is refused before its size is looked at.
      {"COMB", "2000,2001", "Error: Invalid argument for COMB."},
      // Results beyond the range of Number.
      {"EXP", "20000", "Error: Overflow."},
      {"DEG", "1E4931", "Error: Overflow."},
      {"MEAN", "1E4932,1E4932", "Error: Overflow."},
      {"COMB", "100000,50000", "Error: Overflow."},
      {"COMB", "1E30,1E15", "Error: Overflow."},
      {"COMBR", "10000,10000", "Error: Overflow."},
      {"DISP", "1755,1755", "Error: Overflow."},
      {"DISP", "100000,2000", "Error: Overflow."},
      {"DISP", "1E30,1E29", "Error: Overflow."},
      {"DISPR", "10,5000", "Error: Overflow."},
      {"DISPR", "2,1E30", "Error: Overflow."},
      {"PERM", "1000,1000,1000,1000,1000,1000,1000,1000,1000", "Error: Overflow."},
  };
  for (const ErrorCase& c : cases) {
    // The old text makes sure that the call sets the error itself: one that left it alone would
    // show up as "stale".
    std::string error = "stale";
    CallFunction(c.name, c.arguments, false, error);
    EXPECT_EQ(error, c.message) << c.name << "(" << c.arguments << ")";
  }
}

TEST(CallFunction, BarsMakeOnlyTheOneArgumentOfAFunctionAbsolute) {
  std::string error;
  EXPECT_NEAR(static_cast<double>(CallFunction("SIN", "-1", true, error)), std::sin(1.0), 1e-15);
  EXPECT_NEAR(static_cast<double>(CallFunction("ACOS", "-1", true, error)), 0.0, 1e-15);
  // With several arguments the bars change nothing: the mean stays -2 and does not become 2. The
  // single arguments above do change, as ACOS of -1 would be pi without bars.
  EXPECT_EQ(CallFunction("MEAN", "-1,-3", true, error), -2);
  EXPECT_EQ(error, "");
}

TEST(CallFunction, ReadsAtMostAHundredArguments) {
  std::string hundred = "1";
  std::string zeros;
  // After the loop hundred holds 100 ones, and zeros holds 99 zeros, each followed by a comma,
  // ready for one more argument.
  for (int i = 1; i < 100; ++i) {
    hundred += ",1";
    zeros += "0,";
  }
  std::string error;
  EXPECT_EQ(CallFunction("MEAN", zeros + "100", false, error), 1) << "the 100th argument is read";
  // Reading the 101st argument would give 1100/101, about 10.9, instead of 1.
  EXPECT_EQ(CallFunction("MEAN", hundred + ",1000", false, error), 1);
  EXPECT_EQ(error, "");
  CallFunction("PERM", hundred + ",-1", false, error);
  EXPECT_EQ(error, "") << "the negative 101st argument is never read";
}

TEST(CallFunction, RndDrawsIntegersBelowItsArgument) {
  FixedClock clock;
  std::set<Number> dice, negative, wide;
  // Each hundredth gives another seed, so the sets collect a hundred draws that are the same in
  // every run.
  for (int hundredths = 0; hundredths < 100; ++hundredths) {
    clock.Set(hundredths);
    std::string error;
    dice.insert(CallFunction("RND", "6", false, error));
    negative.insert(CallFunction("RND", "-3.9", false, error));
    wide.insert(CallFunction("RND", "1099511627776", false, error));  // 2^40
    EXPECT_EQ(CallFunction("RND", "1", false, error), 0);
    EXPECT_EQ(CallFunction("RND", "0.5", false, error), 0);
    EXPECT_EQ(error, "");
  }
  // Equality asks for two things: no value outside the range, and each value drawn at least once.
  // The argument -3.9 is truncated to -3 and its draws run from 0 down to -2.
  EXPECT_EQ(dice, (std::set<Number>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(negative, (std::set<Number>{-2, -1, 0}));
  for (Number value : wide) {
    EXPECT_EQ(value, std::trunc(value));
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1099511627776.0L);
  }
  // A set is ordered, so rbegin is the largest draw; a signed 32-bit draw could not pass 2^31.
  EXPECT_GT(*wide.rbegin(), 2147483648.0L) << "went through 32 bits";
}

TEST(CallFunction, RndReseedsFromTheClockAtEveryCall) {
  FixedClock clock;
  std::string error;
  // A range this wide makes it very unlikely that two different seeds give the same draw.
  const std::string big = "1000000000";
  Number first = CallFunction("RND", big, false, error);
  EXPECT_EQ(CallFunction("RND", big, false, error), first) << "same hundredth, same draw";
  clock.Set(1);
  EXPECT_NE(CallFunction("RND", big, false, error), first);
}

TEST(CallFunction, EndToEnd) {
  // All arguments are worked out in one step, so MEAN(1+1,2*3) goes straight to MEAN(2,6) before
  // the function is called.
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"SIN(1+2)", "SIN(1+2)\nSIN(3)\n0.1411\n\n"},
      {"MEAN(1+1,2*3)", "MEAN(1+1,2*3)\nMEAN(2,6)\n4\n\n"},
      {"SIN(0)", "SIN(0)\n0\n\n"},
      {"ACOS(2)", "ACOS(2)\nError: ACOS: Argument must be within [-1,+1].\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunPlain(std::string(c.input) + "\n").output, c.output) << c.input;
  }
}

TEST(CallFunction, EndToEndResults) {
  // Only the final line counts here, whatever steps come before it. SIN|-1| reaches the function
  // with its bars and gives the sine of 1, and SQRT(-0) must show 0 without a sign or an error.
  const struct {
    const char* input;
    const char* lastLine;
  } cases[] = {
      {"TAN(PI/4)", "1"},
      {"DEG(PI)", "180"},
      {"SQRT(2)", "1.4142"},
      {"LOG(100)", "2"},
      {"ROUND(-2.5)", "-2"},
      {"TRUNC(-2.7)", "-2"},
      {"SIN|-1|", "0.8415"},
      {"COMB(5,2)", "10"},
      {"DISPR(2,10)", "1024"},
      {"CSC(0)", "Error: Overflow."},
      {"SQRT(0)", "0"},
      {"SQRT(-0)", "0"},
      {"COMB(5,2,1)", "Error: Invalid argument for COMB."},
      {"EXP(20000)", "Error: Overflow."},
  };
  for (const auto& c : cases) EXPECT_EQ(LastShownLine(c.input), c.lastLine) << c.input;
}
