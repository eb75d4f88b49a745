/*
 * Checks OperatorStep, which rewrites a text in place by one operation in each comma-separated
 * segment, and Factorial on its own. The step reports through two channels: its return value says
 * whether it did anything, and the error string says whether it failed. Most tests feed it tables
 * of texts and compare one step's result, while one runs whole lines through the console and reads
 * every step printed.
 */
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

// Each segment picks its own operation: in "5!,2^3!" both factorials are worked out, but the power
// in the second waits for the next step. A quoted segment passes through with its "^" and "+"
// untouched.
TEST(OperatorStep, MakesOneOperationInEverySegment) {
  PlainFixtureConsole console;
  const std::vector<StepCase> cases = {
      {"1+2,3*4", "3,12"},    {"2*3,4", "6,4"}, {"-5,3+4", "-5,7"}, {"\"X^2+1\",0+1,2^2", "\"X^2+1\",1,4"},
      {"5!,2^3!", "120,2^6"},
  };
  ExpectSteps(cases);
}

// With equal operators the direction decides the value: "2^3^2" takes the last "^" and gives 2^9,
// not 8^2, while "12/3*2" takes the first operator and gives 4*2, not 12/6.
TEST(OperatorStep, ChoosesPostfixFirstThenPowersFromTheRightThenLeftToRight) {
  PlainFixtureConsole console;
  const std::vector<StepCase> cases = {
      {"2^3!", "2^6"},   {"2^3^2", "2^9"},  {"1+2^3", "1+8"}, {"1+2*3", "1+6"},
      {"12/3*2", "4*2"}, {"2*6/4", "12/4"}, {"8-3+1", "5+1"}, {"2^2*50%", "2^2*" + MakeToken(0.5L)},
  };
  ExpectSteps(cases);
}

// A leading sign belongs to the value, so "-5" is finished. The error starts as "stale" because a
// step with nothing to do must still clear it.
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

// The step returns true on failure too, so a caller has to look at the error before going on with
// the text.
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
  // Some literals are split after \xF8 because a hex escape would take the following digit as part
  // of itself. The explicit length 4 keeps the null byte and what follows it in the string.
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
    // Whether a malformed text gives a result or an error is left open; only a false return
    // promises an unchanged text.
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

// Half-integers count down to (-0.5)!, which is the root of pi, so 2.5! is 2.5 * 1.5 * 0.5 times
// that root.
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
  // Multiplying 1e30 factors one by one would never finish, so this also needs the function to
  // give up early.
  EXPECT_TRUE(std::isinf(Factorial(1e30L)));
}

}  // namespace
