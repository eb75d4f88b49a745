/*
 * Tests the functions that evaluate an expression given as quoted text: VAL at a point, DERIV by a
 * central difference and INT by the trapezoid rule. Evaluating such a text stores the abscissa in
 * the variable X, so the X left behind tells which point came last. The fixture tests call
 * CallFunction directly and look at the value, the error text, X and settings.quiet. The later
 * tests send typed lines through RunPlain and compare the screen output or the output file.
 */
#include "eval/function_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eval/functions.h"
#include "test_support.h"
#include "text/number_token.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

namespace {

// A direct call with a console installed and the state fresh, and what it
// left in X.
class FunctionTextTest : public ::testing::Test {
 protected:
  Number Call(const std::string& name, const std::string& arguments, std::string& error) {
    return CallFunction(name, arguments, false, error);
  }
  // An undefined X reads as NAN, which equals nothing and is near nothing, so an expectation about
  // X fails instead of passing by chance.
  Number X() const {
    const ELEMENT* x = FindVariable("X");
    return x == nullptr ? NAN : TokenValue(x->value);
  }

  PlainFixtureConsole console_;
};

}  // namespace

// DERIV takes (f(x+h) - f(x-h)) / 2h: for X^3 at 2 with h = 0.1 that is (9.261 - 6.859) / 0.2 =
// 12.01. INT counts the two end values by half: X^2 over two intervals of 0..1 gives (0/2 + 0.25 +
// 1/2) * 0.5 = 0.375. Without a count, the expected 0.33333334 is off by 1/(6n^2) for n = 5000
// intervals.
TEST_F(FunctionTextTest, ValuesDerivativesAndIntegrals) {
  const struct {
    const char* name;
    const char* arguments;
    Number expected;
    Number tolerance;
    // DERIV ends at x-h, so 2.99999 shows a default step of 0.00001. INT ends at the larger bound,
    // even when the bounds are reversed.
    Number lastX;
  } cases[] = {
      {"VAL", "\"X^2\",3", 9, 0, 3},
      {"VAL", "\"x*2\",4", 8, 0, 4},
      {"VAL", "\"-X^2\",1.5", -2.25, 1e-18L, 1.5},
      {"VAL", "\"PI\",7", 3.14159265358979323846L, 1e-16L, 7},
      {"DERIV", "\"X^2\",3", 6, 1e-9L, 2.99999L},
      {"DERIV", "\"X^3\",2,0.1", 12.01L, 1e-15L, 1.9L},
      {"DERIV", "\"X^2\",3,-0.5", 6, 1e-15L, 3.5L},  // a negative step is used as it is
      {"INT", "\"X\",0,1", 0.5, 1e-15L, 1},
      {"INT", "\"X^2\",0,1", 0.33333334L, 1e-11L, 1},
      {"INT", "\"X\",0,1,1", 0.5, 0, 1},
      {"INT", "\"X^2\",0,1,1", 0.5, 0, 1},  // one interval: a straight line over the curve
      {"INT", "\"X^2\",0,1,2", 0.375, 0, 1},
      {"INT", "\"X^2\",0,1,2.9", 0.375, 0, 1},  // the count is truncated
      {"INT", "\"X\",1,0", -0.5, 1e-15L, 1},    // a reversed interval, still taken from 0 up
      {"INT", "\"X^2\",1,0,2", -0.375, 0, 1},
      {"INT", "\"X^2\",2,-1,3", -3.5, 1e-15L, 2},
      {"INT", "\"X^2\",-1,2,3", 3.5, 1e-15L, 2},
  };
  for (const auto& c : cases) {
    std::string error;
    Number value = Call(c.name, c.arguments, error);
    std::string input = std::string(c.name) + "(" + c.arguments + ")";
    EXPECT_EQ(error, "") << input;
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected), static_cast<double>(c.tolerance))
        << input;
    EXPECT_NEAR(static_cast<double>(X()), static_cast<double>(c.lastX), 1e-15) << input;
    EXPECT_FALSE(settings.quiet) << input;
  }
}

TEST_F(FunctionTextTest, ReportsTheFirstFailingEvaluation) {
  // DERIV of SQRT(X) at 0 succeeds at 0.00001 and fails only at the second point, -0.00001. A
  // count of 0.5 is truncated to 0 and refused like 0, and a step of 0 makes the divisor 2h zero.
  const struct {
    const char* name;
    const char* arguments;
    const char* message;
  } cases[] = {
      {"VAL", "\"X+Y\",1", "Error: Variable \"Y\" undefined."},
      {"VAL", "\"X+\",1", "This is not a valid expression."},
      {"VAL", "\"\",1", "This is not a valid expression."},
      {"VAL", "\",1", "This is not a valid expression."},  // too short to hold its quotes
      {"VAL", "\"1/X\",0", "Error: Division by zero."},
      {"VAL", "\"ACOS(X)\",2", "Error: ACOS: Argument must be within [-1,+1]."},
      {"INT", "\"1/X\",0,1", "Error: Division by zero."},
      {"DERIV", "\"SQRT(X)\",0", "Error: Cannot calculate square root."},
      // Missing arguments and bounds of our own.
      {"VAL", "\"X\"", "Error: Invalid argument for VAL."},
      {"DERIV", "\"X\"", "Error: Invalid argument for DERIV."},
      {"INT", "\"X\",0", "Error: Invalid argument for INT."},
      {"INT", "\"X\",0,1,1000001", "Error: Invalid argument for INT."},
      {"INT", "\"X^2\",0,1,0.5", "Error: Invalid argument for INT."},
      {"INT", "\"X^2\",0,1,0", "Error: Invalid argument for INT."},
      {"INT", "\"X^2\",0,1,-2", "Error: Invalid argument for INT."},
      {"INT", "\"X\",0,1,1E30", "Error: Invalid argument for INT."},
      {"DERIV", "\"X\",1,0", "Error: Division by zero."},
      // An abscissa past the largest number.
      {"DERIV", "\"X\",[$1.0000000000000000$4932$],[$1.0000000000000000$4932$]", "Error: Overflow."},
  };
  for (const auto& c : cases) {
    std::string error;
    Call(c.name, c.arguments, error);
    EXPECT_EQ(error, c.message) << c.name << "(" << c.arguments << ")";
    EXPECT_FALSE(settings.quiet) << c.name << "(" << c.arguments << ")";
  }
}

TEST_F(FunctionTextTest, IntegralStopsAtItsFirstError) {
  std::string error;
  Call("INT", "\"1/X\",0,1", error);
  EXPECT_EQ(X(), 0) << "no abscissa after the failing lower bound";
  // The first abscissa is 0+1, where the text divides by zero; going on to x-h would leave -1 in
  // X.
  Call("DERIV", "\"1/(X-1)\",0,1", error);
  EXPECT_EQ(error, "Error: Division by zero.");
  EXPECT_EQ(X(), 1);
}

TEST_F(FunctionTextTest, OverwritesAUserX) {
  // The text shares X with the user: the 5 is replaced by 2 and does not come back.
  SetVariable("X", "5");
  std::string error;
  EXPECT_EQ(Call("VAL", "\"X+1\",2", error), 3);
  EXPECT_EQ(X(), 2);
}

TEST_F(FunctionTextTest, RestoresQuietAsItWas) {
  settings.quiet = true;
  std::string error;
  Call("VAL", "\"X\",1", error);
  EXPECT_TRUE(settings.quiet);
  Call("VAL", "\"1/X\",0", error);
  EXPECT_TRUE(settings.quiet);
  EXPECT_EQ(console_.Output(), "");
}

TEST_F(FunctionTextTest, EvaluatesNestedFunctionTexts) {
  // The result 9 is 3*3: the outer X was read as 3 although the inner VAL sets X to 2. Reading it
  // only after the inner call would give 3*2 = 6.
  SetVariable("G", "VAL(\"X+1\",2)");
  std::string error;
  EXPECT_EQ(Call("VAL", "\"G*X\",3", error), 9) << error;
  EXPECT_EQ(X(), 2) << "the inner text sets X last";
}

TEST_F(FunctionTextTest, RefusesRunawayNesting) {
  SetVariable("F", "VAL(\"F\",1)");
  std::string error;
  Call("VAL", "\"F\",1", error);
  EXPECT_EQ(error, "Error: Functions nested too deeply.");
  EXPECT_FALSE(settings.quiet);
  // error still holds the nesting message here, so the empty text also shows that a call clears
  // it.
  Call("VAL", "\"X\",4", error);
  EXPECT_EQ(error, "") << "the depth is counted back down after the error";
}

// Level n is a VAL around the text of level n - 1, which a variable holds.
TEST_F(FunctionTextTest, NestsEightLevelsDeepAndRefusesTheNinth) {
  std::string below = "X";
  for (int levels = 1; levels <= 9; ++levels) {
    std::string error;
    Number value = Call("VAL", "\"" + below + "\",1", error);
    if (levels <= 8) {
      EXPECT_EQ(error, "") << levels << " levels";
      EXPECT_EQ(value, 1) << levels << " levels";
    } else {
      EXPECT_EQ(error, "Error: Functions nested too deeply.") << levels << " levels";
    }
    // The names run from NA to NI. At level 2 the call is VAL("NA",1), and NA holds VAL("X",1).
    std::string name = std::string("N") + static_cast<char>('A' + levels - 1);
    SetVariable(name, "VAL(\"" + below + "\",1)");
    below = name;
  }
}

TEST(FunctionText, EndToEnd) {
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"VAL(\"X^2\",3)\nX\n", "VAL(\"X^2\",3)\n9\n\n3\n\n"},
      {"INT(\"X^2\",0,1)\nX\n", "INT(\"X^2\",0,1)\n0.3333\n\n1\n\n"},
      {"DERIV(\"X^2\",3)\n", "DERIV(\"X^2\",3)\n6\n\n"},
      {"DERIV(\"X^3\",2,0.1)\n", "DERIV(\"X^3\",2,0.1)\n12.01\n\n"},
      {"VAL(\"X*2+1\",3)+1\n", "VAL(\"X*2+1\",3)+1\n7+1\n8\n\n"},  // the inner steps stay silent
      {"VAL(\"1/X\",0)\n", "VAL(\"1/X\",0)\nError: Division by zero.\n\n"},
      {"VAL(\"X+Y\",1)\n", "VAL(\"X+Y\",1)\nError: Variable \"Y\" undefined.\n\n"},
      {"VAL(\"X+\",1)\n", "VAL(\"X+\",1)\nThis is not a valid expression.\n\n"},
      {"VAL(\"X\")\n", "VAL(\"X\")\nError: Invalid argument for VAL.\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunPlain(c.input).output, c.output) << c.input;
}

// The evaluations inside a function text are no steps of the typed line: the
// output file holds the line's own steps and nothing of X^3 at 2+h and 2-h.
TEST(FunctionTextOutput, InnerEvaluationsReachNeitherScreenNorFile) {
  TempDirectory directory;
  PlainRun run = RunPlain("WRITE ON\nDERIV(\"X^3\",2)\nVAL(\"X+1\",2)+1\n");
  EXPECT_EQ(directory.Read("OUTPUT.TXT"),
            "----------------------\r\nDERIV(\"X^3\",2)\r\n12\r\n"
            "----------------------\r\nVAL(\"X+1\",2)+1\r\n3+1\r\n4\r\n");
  // With four decimals shown, an inner base of 2.00001 would appear as 2, hence the search for
  // 2^3.
  EXPECT_EQ(run.output.find("2^3"), std::string::npos) << run.output;
}
