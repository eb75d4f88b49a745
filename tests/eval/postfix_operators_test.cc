/*
 * Checks the postfix marks for factorial, percent and angles by making a single OperatorStep on
 * each text. Expected values are mostly written with MakeToken, so a result is compared in its
 * stored form and not as rounded for display. The last tests cover what happens to digits or
 * brackets that touch the operand, where the step has to write an operator between them.
 */
#include "eval/postfix_operators.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "eval/operator_step_cases.h"
#include "eval/operators.h"
#include "test_support.h"
#include "text/number_token.h"
#include "vars/settings.h"

namespace {

// Takes whole or fractional degrees, so minutes and seconds are converted first: 90' is passed as
// 1.5.
Number Degrees(Number degrees) { return degrees / 180 * kPi; }

// A half-integer's factorial is written back as a token with its full
// value, whatever the decimals shown: sqrt(pi)/2 = 0.886226925452758014,
// sqrt(pi) = 1.77245385090551603, 2.5! = 3.32335097044784255.
TEST(FactorialOperator, WritesIntegersAsDigitsAndHalfIntegersAsTokens) {
  PlainFixtureConsole console;
  // A sign inside brackets is part of the operand, so [-0.5]! is the root of pi. A bare sign is
  // not: "2*-3!" works out 3! and keeps the minus, giving 2*-6.
  const std::vector<StepCase> cases = {
      {"5!", "120"},
      {"0!", "1"},
      {"18!", "6402373705728000"},
      {"0.5!", "[$8.8622692545275801$_0001$]"},
      {"[-0.5]!", "[$1.7724538509055160$0000$]"},
      {MakeToken(2.5L) + "!", "[$3.3233509704478426$0000$]"},
      {"2*-3!", "2*-6"},
      {"2^3!", "2^6"},
  };
  for (int decimals : {4, 0, 2, 17}) {
    settings.decimals = static_cast<std::int16_t>(decimals);
    ExpectSteps(cases);
  }
}

// 18! has 16 digits and stays plain, while 19! has 18 and becomes a token. For 1754! only the
// leading digits and the exponent are compared.
TEST(FactorialOperator, GivesATokenFromSeventeenDigitsOn) {
  PlainFixtureConsole console;
  ExpectSteps({{"19!", MakeToken(121645100408832000.0L)}});
  std::string text = "1754!";
  std::string error;
  EXPECT_TRUE(OperatorStep(text, error));
  EXPECT_EQ(text.substr(0, 7), "[$1.979");
  EXPECT_EQ(text.substr(text.size() - 7), "$4930$]");
}

// Below zero only -0.5 is accepted here; -1 and -1.5 are refused. 1755 and 1e30 do have
// factorials, but too large to hold, hence the different message.
TEST(FactorialOperator, RejectsValuesWithoutAFactorial) {
  PlainFixtureConsole console;
  ExpectErrors({
      {"[-1]!", "Cannot calculate factorial."},
      {"2.3!", "Cannot calculate factorial."},
      {"[-1.5]!", "Cannot calculate factorial."},
      {"[-" + MakeToken(3) + "]!", "Cannot calculate factorial."},
      {"1755!", "Overflow"},
      {"[$1.0000000000000000$0030$]!", "Overflow"},
  });
}

TEST(PercentOperator, DividesByAHundredIntoAToken) {
  PlainFixtureConsole console;
  ExpectSteps({
      {"50%", MakeToken(0.5L)},
      {"200%", MakeToken(2)},
      {"200*10%", "200*" + MakeToken(0.1L)},
      {"1-10%", "1-" + MakeToken(0.1L)},
  });
  // The operand itself is out of range, so the step fails even though a hundredth of it, 1e4931,
  // would fit.
  ExpectErrors({{"[$1.0000000000000000$4933$]%", "Overflow"}});
}

// One step consumes a whole group of marks: 30 + 15/60 + 36/3600 gives 30.26 degrees. Minutes may
// be left out, as in 30 + 36/3600 = 30.01.
TEST(AngleOperators, ConvertDegreesMinutesAndSecondsOfArcToRadians) {
  PlainFixtureConsole console;
  ExpectSteps({
      {"30\xF8", MakeToken(kPi / 6)},
      {"90'", MakeToken(Degrees(1.5L))},
      {"3600''", MakeToken(Degrees(1))},
      {"30\xF8"
       "30'",
       MakeToken(Degrees(30.5L))},
      {"30\xF8"
       "15'36''",
       MakeToken(Degrees(30.26L))},
      {"30\xF8"
       "36''",
       MakeToken(Degrees(30.01L))},
      {"1'30''", MakeToken(Degrees(0.025L))},
      {"2*180\xF8", "2*" + MakeToken(kPi)},
  });
}

TEST(AngleOperators, LeaveDigitsWithoutAMarkAsAFactor) {
  PlainFixtureConsole console;
  ExpectSteps({
      {"30\xF8"
       "5",
       MakeToken(kPi / 6) + "*5"},
      {"30\xF8"
       "15'5",
       MakeToken(Degrees(30.25L)) + "*5"},
      {"1'5", MakeToken(Degrees(1.0L / 60)) + "*5"},
  });
}

// A value in front is joined with "+" and digits behind with "*". A negative result gets no
// operator: -50% followed by 2 leaves the token directly before the 2.
TEST(PostfixRule, JoinsANonNegativeValueToItsNeighboursWithOperators) {
  PlainFixtureConsole console;
  ExpectSteps({
      {"3!2", "6*2"},
      {"4%5", MakeToken(0.04L) + "*5"},
      {"3[-0.5]!", "3+[$1.7724538509055160$0000$]"},
      {"3[-0.5]!2", "3+[$1.7724538509055160$0000$]*2"},
      {MakeToken(-50) + "%2", MakeToken(-0.5L) + "2"},
  });
}

}  // namespace
