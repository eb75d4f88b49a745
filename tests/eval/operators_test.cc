#include "eval/operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "eval/operator_step_cases.h"
#include "test_support.h"
#include "text/number_token.h"

namespace {

TEST(OperatorStep, MakesOneOperationInEverySegment) {
  PlainFixtureConsole console;
  const std::vector<StepCase> cases = {
      {"1+2,3*4", "3,12"},    {"2*3,4", "6,4"}, {"-5,3+4", "-5,7"}, {"\"X^2+1\",0+1,2^2", "\"X^2+1\",1,4"},
      {"5!,2^3!", "120,2^6"},
  };
  ExpectSteps(cases);
}

TEST(OperatorStep, ChoosesPostfixFirstThenPowersFromTheRightThenLeftToRight) {
  PlainFixtureConsole console;
  const std::vector<StepCase> cases = {
      {"2^3!", "2^6"},   {"2^3^2", "2^9"},  {"1+2^3", "1+8"}, {"1+2*3", "1+6"},
      {"12/3*2", "4*2"}, {"2*6/4", "12/4"}, {"8-3+1", "5+1"}, {"2^2*50%", "2^2*" + MakeToken(0.5L)},
  };
  ExpectSteps(cases);
}

TEST(OperatorStep, ReportsNothingLeftAndKeepsTheText) {
  PlainFixtureConsole console;
  const std::vector<std::string> finals = {
      "7", "-5", "+5", "-5,3", MakeToken(2.5L), "-" + MakeToken(2.5L), "\"X*2\"", "", ","};
  for (const std::string& input : finals) {
    std::string text = input;
    std::string error = "stale";
    EXPECT_FALSE(OperatorStep(text, error)) << input;
    EXPECT_EQ(error, "") << input;
    EXPECT_EQ(text, input) << input;
  }
}

TEST(OperatorStep, AnErrorEndsTheStepInAnySegment) {
  PlainFixtureConsole console;
  for (const std::string input : {"7/0,1+1", "1+1,7/0", "1,2,0^0"}) {
    std::string text = input;
    std::string error;
    EXPECT_TRUE(OperatorStep(text, error)) << input;
    EXPECT_NE(error, "") << input;
  }
}

// Script lines reach the step unvalidated: any text must end the step
// without reading outside it (the sanitizer build checks that) or hanging.
TEST(OperatorStep, SurvivesMalformedText) {
  PlainFixtureConsole console;
  const std::vector<std::string> inputs = {
      "[",
      "]",
      "]!",
      "[]!",
      "[-]!",
      "[]^2",
      "[-]^2",
      "]^2",
      "5]^2",
      "[5]^[6]",
      "^",
      "^^",
      "!",
      "!!!",
      "%%",
      "'",
      "''",
      "'''",
      "\xF8",
      "\xF8'",
      "1\xF8",
      "1\xF8"
      "2",
      "1\xF8"
      "2'",
      "1\xF8"
      "2'3",
      "1\xF8.'.''",
      "1'2",
      "1'2'",
      "$]^2",
      "$]!",
      "[$]!",
      "[$$]",
      "[-[$$]]!",
      "--",
      "-+-",
      "+",
      "*",
      "/",
      "1/",
      "/0",
      "[$1$99999$]^2",
      "[$0$99999$]^0.5",
      "[-[$1$99999$]]^0.5",
      "[$1$99999$]!",
      "[-1]^[$1$99999$]",
      std::string("1\0+2", 4),
      "\"",
      "\"1+1",
      "E-5^2",
  };
  for (const std::string& input : inputs) {
    std::string text = input;
    std::string error;
    const bool made = OperatorStep(text, error);
    EXPECT_TRUE(made || text == input) << input;
  }
}

TEST(OperatorStep, ShowsEveryOperationAsAStep) {
  const std::vector<StepCase> cases = {
      {"2^3^2", "2^3^2\n2^9\n512\n\n"},
      {"8-3*-2", "8-3*-2\n8+6\n14\n\n"},
      {"-2^2", "-2^2\n-4\n\n"},
      {"(-2)^2", "(-2)^2\n4\n\n"},
      {"2-(-32)^0.2", "2-(-32)^0.2\n2--2\n4\n\n"},
      {"3!2+0.5!", "3!2+0.5!\n6*2+0.5!\n6*2+0.8862\n12+0.8862\n12.8862\n\n"},
      {"200*10%", "200*10%\n200*0.1\n20\n\n"},
      {"MEAN(1+2,3*4)", "MEAN(1+2,3*4)\nMEAN(3,12)\n7.5\n\n"},
      {"1755!", "1755!\nError: Overflow\n\n"},
      {"(-4)^0.5", "(-4)^0.5\nError: Cannot calculate exponential.\n\n"},
  };
  for (const StepCase& c : cases) EXPECT_EQ(RunPlain(c.input + "\n").output, c.expected) << c.input;
}

TEST(Factorial, MultipliesDownToOneOrToTheSquareRootOfPi) {
  const Number rootPi = std::sqrt(std::numbers::pi_v<Number>);
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(5), 120);
  EXPECT_EQ(Factorial(20), 2432902008176640000.0L);
  EXPECT_EQ(Factorial(-0.5L), rootPi);
  EXPECT_EQ(Factorial(0.5L), 0.5L * rootPi);
  EXPECT_EQ(Factorial(2.5L), 2.5L * 1.5L * 0.5L * rootPi);
  EXPECT_TRUE(std::isfinite(Factorial(1754)));
  EXPECT_TRUE(std::isinf(Factorial(1e30L)));
}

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
