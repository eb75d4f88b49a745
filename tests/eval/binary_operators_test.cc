/*
 * Checks operator steps on expression text one at a time: a row gives a text and what a single
 * step must turn it into, so the result may still hold unfinished work (1-2-3 becomes -1-3). Exact
 * texts go through ExpectSteps and failures through ExpectErrors; roots with rounded exponents
 * call OperatorStep directly and compare the value within a tolerance. Expected values that are
 * not written as plain digits are built with MakeToken.
 */
#include "eval/binary_operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eval/operator_step_cases.h"
#include "eval/operators.h"
#include "test_support.h"
#include "text/number_token.h"

namespace {

TEST(BinaryOperators, TakeTheSignOfTheLeftOperandFromTheText) {
  PlainFixtureConsole console;
  // The minus before a left operand counts as its sign: in 8-3*-2 the step works out -3*-2 = 6 and
  // writes it with a plus, 8+6. A power binds tighter than the sign, so -2^2 is -4.
  ExpectSteps({
      {"8-3*2", "8-6"},
      {"8-3*-2", "8+6"},
      {"2*-3", "-6"},
      {"5--3", "8"},
      {"5-+3", "2"},
      {"-5+3", "-2"},
      {"+5+3", "8"},
      {"-2^2", "-4"},
      {"2*3^-2", "2*" + MakeToken(1.0L / 9)},
      {"8-1/4", "8-" + MakeToken(0.25L)},
      {"8+1/4", "8+" + MakeToken(0.25L)},
      {"8+-1/4", "8+" + MakeToken(-0.25L)},
      {"1-2-3", "-1-3"},
  });
}

TEST(BinaryOperators, NegateABracketGroupBase) {
  PlainFixtureConsole console;
  // The brackets make the sign part of the base, so [-2]^2 is 4 where -2^2 above gives -4.
  ExpectSteps({
      {"[-2]^2", "4"},
      {"[-2]^3", "-8"},
      {"2-[-3]^2", "2-9"},
      {"2*[-3]^3", "2*-27"},
      {"[-" + MakeToken(1.5L) + "]^2", MakeToken(2.25L)},
      // A sign before the power cancels the minus of a negative result.
      {"-[-2]^3", "8"},
      {"10/-[-2]^3", "10/8"},
      {"2^-[-1]^3", "2^1"},
      {"5-[-2]^3", "5--8"},
      {"-[-" + MakeToken(1.5L) + "]^3", "-" + MakeToken(-3.375L)},
      // A plus after a minus keeps the minus.
      {"-2*-+5", "10"},
      {"2-+3", "-1"},
  });
}

TEST(BinaryOperators, WriteIntegersBelowTenToTheSeventeenthAsDigits) {
  PlainFixtureConsole console;
  // 99999999999999999 is 10^17-1; a 53-bit double would round it to 10^17, which has to be a
  // token.
  ExpectSteps({
      {"6/3", "2"},
      {"1/4", MakeToken(0.25L)},
      {"99999999999*1000000", "99999999999000000"},
      {"-99999999999*1000000", "-99999999999000000"},
      {"10^17", MakeToken(1e17L)},
      {"2^-1", MakeToken(0.5L)},
      {"0^2", "0"},
      {"2^0", "1"},
      {"[$1.5000000000000000$0000$]*2", "3"},
      {"99999999999999999*1", "99999999999999999"},  // every digit, no leading zero
      {"8-0*2", "8+0"},                              // a negative zero is written 0
      {"0*-1", "0"},
  });
}

// (-b)^(p/q) = (-1)^p b^(p/q) for q odd: the exponent's fraction in lowest
// terms, as its token holds it, decides the sign.
TEST(PowerRule, TakesRootsOfANegativeBaseOnlyForAnOddDenominator) {
  PlainFixtureConsole console;
  // 0.4 is 2/5: the fifth root of 32 is 2, its square is 4, and the even numerator drops the
  // minus.
  ExpectSteps({
      {"[-32]^0.2", "-2"},
      {"[-32]^0.4", "4"},
      {"[-32]^0.8", "16"},
      {"2-[-32]^0.2", "2--2"},
      {"[-1]^0.04", "-1"},
      {"[-1]^0.00256", "1"},     // 8/3125
      {"[-1]^0.0000128", "-1"},  // 1/78125, the largest power of 5 below 10^5
  });
  struct RootCase {
    std::string input;
    Number expected;
  };
  // A third has no finite decimal form, so the token of 2/3 only comes near it and must still
  // count as that fraction: (-8)^(2/3) is 4.
  const std::vector<RootCase> cases = {
      {"[-8]^" + MakeToken(1.0L / 3), -2},
      {"[-8]^" + MakeToken(2.0L / 3), 4},
      {"[-8]^" + MakeToken(4.0L / 3), 16},
      {"[-27]^" + MakeToken(2.0L / 3), 9},
      {"[-27]^" + MakeToken(-1.0L / 3), -1.0L / 3},
      {"[-27]^" + MakeToken(-2.0L / 3), 1.0L / 9},
      {"[-128]^" + MakeToken(3.0L / 7), -8},
      {"[-32]^0.6", -8},                                            // 3/5
      {"[-32]^1.2", 64},                                            // 6/5
      {"[-2]^" + MakeToken(1.0L / 999), -1.000694081784943754L},    // 2^(1/999)
      {"[-2]^" + MakeToken(1.0L / 99999), -1.000006931565144197L},  // 2^(1/99999)
      // A step before the power can leave the exponent a unit or two off.
      {"[-8]^" + MakeToken(0.66666666666666666L), 4},
  };
  for (const RootCase& c : cases) {
    std::string text = c.input;
    std::string error;
    // A step that fails returns true as well, so the error text needs its own check.
    EXPECT_TRUE(OperatorStep(text, error)) << c.input;
    EXPECT_EQ(error, "") << c.input;
    // The exponent's token holds seventeen digits, the power about as many.
    EXPECT_NEAR(static_cast<double>(TokenValue(text)), static_cast<double>(c.expected),
                1e-15 * std::fabs(static_cast<double>(c.expected)))
        << c.input;
  }
}

TEST(PowerRule, AnswersHugeIntegerExponentsAtOnce) {
  PlainFixtureConsole console;
  // 3000000000 does not fit a signed 32-bit integer. For a base of -1 only the parity matters: the
  // even exponent gives 1, the odd one -1. Half to such a power is too small to hold and becomes
  // 0.
  ExpectSteps({
      {"1^2000000000", "1"},
      {"0.5^3000000000", "0"},
      {"1^3000000000", "1"},
      {"[-1]^3000000000", "1"},
      {"[-1]^3000000001", "-1"},
  });
}

TEST(BinaryOperators, FailWithTheirMessages) {
  PlainFixtureConsole console;
  // The messages have no "Error: " here; the driver puts it in front. 0.5, 0.25 and 0.05 are 1/2,
  // 1/4 and 1/20, whose even denominators leave no real root. In the last row both operands are
  // out of range by themselves, so the step fails although their difference would be 0.
  const std::vector<ErrorCase> cases = {
      {"0^0", "Zero with bad esponent."},
      {"0^-1", "Zero with bad esponent."},
      {"[-4]^0.5", "Cannot calculate exponential."},
      {"[-2]^0.25", "Cannot calculate exponential."},
      {"[-1]^0.05", "Cannot calculate exponential."},
      {"[-64]^" + MakeToken(1.0L / 6), "Cannot calculate exponential."},
      {"[-8]^0.3333", "Cannot calculate exponential."},      // 3333/10000
      {"[-1]^0.00000256", "Cannot calculate exponential."},  // 1/390625: beyond 10^5
      {"[-2]^" + MakeToken(1.0L / 100001), "Cannot calculate exponential."},
      {"[-2]^" + MakeToken(0.1234567890123L), "Cannot calculate exponential."},
      {"7/0", "Division by zero."},
      {"7/" + MakeToken(0), "Division by zero."},
      {"10^5000", "Overflow"},
      {"2.5^100000", "Overflow"},
      {"10^2000000000", "Overflow"},
      {"2^3000000000", "Overflow"},
      {"[-2]^3000000000", "Overflow"},
      {"[$1.0000000000000000$3000$]*[$1.0000000000000000$3000$]", "Overflow"},
      {"[$1.0000000000000000$4933$]-[$1.0000000000000000$4933$]", "Overflow"},
  };
  ExpectErrors(cases);
}

}  // namespace
