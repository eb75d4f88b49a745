#include "eval/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "eval/operators.h"
#include "eval/recording_sink.h"
#include "output/step_printer.h"
#include "platform/console.h"
#include "test_support.h"
#include "text/number_token.h"
#include "text/rewrites.h"
#include "text/validation.h"
#include "vars/settings.h"

namespace {

struct TranscriptCase {
  std::string input;
  std::string output;
};

// What the plain console shows for one line typed at the prompt.
void ExpectTranscripts(const std::vector<TranscriptCase>& cases) {
  for (const TranscriptCase& c : cases) {
    EXPECT_EQ(RunPlain(c.input + "\n").output, c.output) << c.input;
  }
}

// The driver's final text for `text`.
std::string Evaluated(std::string text, std::string& error) {
  StepPrinter printer;
  EvaluateExpression(text, printer, error);
  return text;
}

}  // namespace

TEST(EvaluateExpression, ShowsEveryStepDownToTheResult) {
  ExpectTranscripts({
      {"2+3*4", "2+3*4\n2+12\n14\n\n"},
      {"7", "7\n\n"},
      {"2^3^2", "2^3^2\n2^9\n512\n\n"},
      {"-2^2", "-2^2\n-4\n\n"},
      {"3!2", "3!2\n6*2\n12\n\n"},
      {"1/4", "1/4\n0.25\n\n"},
      {"1754!", "1754!\n(1.9793*10^4930)\n\n"},
  });
}

TEST(EvaluateExpression, ShowsTheLastStepOfAGroupOnlyWithItsRemoval) {
  ExpectTranscripts({
      // Typed at the prompt the product sign goes before evaluation; the
      // group's 6 appears only together with the product it joins.
      {"(1+2+3)*4", "(1+2+3)4\n(3+3)4\n6*4\n24\n\n"},
      {"2(3+4)", "2(3+4)\n2*7\n14\n\n"},
      {"2(3)", "2(3)\n2*3\n6\n\n"},
      {"(2)3", "(2)3\n2*3\n6\n\n"},
      {"(5)", "(5)\n5\n\n"},
      // The removal is silent while a number token remains in the text.
      {"(PI)", "(3.1416)\n\n"},
      {"((1+2))", "((1+2))\n(3)\n3\n\n"},
  });
}

TEST(EvaluateExpression, MergesTheSignOfAGroupWithTheOperatorBeforeIt) {
  ExpectTranscripts({
      {"5-(0-3)", "5-(0-3)\n5+3\n8\n\n"},
      {"5+(0-3)", "5+(0-3)\n5-3\n2\n\n"},
      {"2-(-1/2)", "2-(-1/2)\n2+0.5\n2.5\n\n"},
      {"2+(0-1/2)", "2+(0-1/2)\n2+(0-0.5)\n2-0.5\n1.5\n\n"},
      {"(-2)^2", "(-2)^2\n4\n\n"},
      {"(0-2)^2", "(0-2)^2\n(-2)^2\n4\n\n"},
  });
}

TEST(EvaluateExpression, TakesAbsoluteValuesAndCallsFunctions) {
  ExpectTranscripts({
      {"|3-5|", "|3-5|\n2\n\n"},
      {"|2-5|!", "|2-5|!\n3!\n6\n\n"},
      {"(|-2|)", "(|-2|)\n(2)\n2\n\n"},
      {"SIN|-1|", "SIN|-1|\n0.8415\n\n"},
      {"SIN(0)", "SIN(0)\n0\n\n"},
      {"SIN(1+2)", "SIN(1+2)\nSIN(3)\n0.1411\n\n"},
      {"MEAN(1+1,2*3)", "MEAN(1+1,2*3)\nMEAN(2,6)\n4\n\n"},
      {"VAL(\"X^2\",1+2)", "VAL(\"X^2\",1+2)\nVAL(\"X^2\",3)\n9\n\n"},
  });
}

TEST(EvaluateExpression, EndsAtTheFirstErrorWithoutShowingTheFailedStep) {
  ExpectTranscripts({
      {"1/(2-2)", "1/(2-2)\n1/0\nError: Division by zero.\n\n"},
      {"(-3)!", "(-3)!\nError: Cannot calculate factorial.\n\n"},
      {"1755!", "1755!\nError: Overflow\n\n"},
      {"0^0", "0^0\nError: Zero with bad esponent.\n\n"},
      {"ACOS(2)", "ACOS(2)\nError: ACOS: Argument must be within [-1,+1].\n\n"},
      {"2*ACOS(1+1)", "2ACOS(1+1)\n2ACOS(2)\nError: ACOS: Argument must be within [-1,+1].\n\n"},
  });
}

TEST(EvaluateExpression, ReturnsTheFinalTextAndClearsTheError) {
  PlainFixtureConsole console;
  std::string error = "stale";
  EXPECT_EQ(Evaluated("2+3*4", error), "14");
  EXPECT_EQ(error, "");
  EXPECT_EQ(Evaluated("2-7", error), "-5");
  const std::string pi = MakeToken(std::acos(-1.0L));
  EXPECT_EQ(Evaluated("-(" + pi + ")", error), "-" + pi);
  EXPECT_EQ(Evaluated("1/4", error), MakeToken(0.25L));
  Evaluated("1/0", error);
  EXPECT_EQ(error, "Error: Division by zero.");
}

TEST(EvaluateExpression, PausesBeforeEveryStepAfterTheFirstLine) {
  PlainFixtureConsole console;
  settings.delayMs = 500;
  std::string error;
  Evaluated("2+3*4", error);
  EXPECT_EQ(console.Pauses(), (std::vector<int>{500, 500}));
  EXPECT_EQ(console.Output(), "2+3*4\n2+12\n14\n");
}

TEST(EvaluateExpression, NoDelayMeansNoPause) {
  PlainFixtureConsole console;
  std::string error;
  Evaluated("(1+2+3)4", error);
  EXPECT_TRUE(console.Pauses().empty());
}

TEST(EvaluateExpression, ResultOnlyEchoesTheResultButPausesAndWritesEveryStep) {
  TempDirectory directory;
  PlainFixtureConsole console;
  settings.resultOnly = true;
  settings.writeToFile = true;
  settings.delayMs = 20;
  std::string error;
  Evaluated("2+3*4", error);
  EXPECT_EQ(console.Output(), "14\n");
  EXPECT_EQ(console.Pauses(), (std::vector<int>{20, 20}));
  EXPECT_EQ(directory.Read("OUTPUT.TXT"), "----------------------\r\n2+3*4\r\n2+12\r\n14\r\n");
}

TEST(EvaluateExpression, WritesTheStepsBeforeAnErrorButNotTheError) {
  TempDirectory directory;
  PlainFixtureConsole console;
  settings.writeToFile = true;
  std::string error;
  Evaluated("1/(2-2)", error);
  Evaluated("ACOS(2)", error);
  EXPECT_EQ(directory.Read("OUTPUT.TXT"),
            "----------------------\r\n1/(2-2)\r\n1/0\r\n"
            "----------------------\r\nACOS(2)\r\n");
}

TEST(EvaluateExpression, QuietShowsNothingButStillPausesAndWrites) {
  TempDirectory directory;
  PlainFixtureConsole console;
  settings.quiet = true;
  settings.writeToFile = true;
  settings.delayMs = 7;
  std::string error;
  EXPECT_EQ(Evaluated("(1+2)*3", error), "9");
  EXPECT_EQ(console.Output(), "");
  EXPECT_EQ(console.Pauses(), (std::vector<int>{7, 7}));
  EXPECT_EQ(directory.Read("OUTPUT.TXT"), "----------------------\r\n(1+2)*3\r\n3*3\r\n9\r\n");
}

// Script lines reach the driver unvalidated: whatever the text, it must end
// in a number or an error message.
TEST(EvaluateExpression, EndsOnAnyText) {
  const std::vector<std::string> texts = {
      "",
      ")",
      "(",
      ")(",
      "2)",
      ")2",
      "|",
      "||",
      "|||",
      "(((",
      ")))",
      "((1)",
      "(1))",
      "|(2|",
      "2|)",
      "(|2)|",
      "\"",
      "\"(\"",
      "(\"2)",
      "\"a)\"+(1)",
      "SINSIN(1)",
      "X(2)",
      "[",
      "]",
      "[-",
      "[-2]",
      "$",
      "[$",
      "$]",
      "[$$]",
      "!!",
      "^^",
      "--",
      "+",
      "*(",
      "(*)",
      ",",
      "(,)",
      "1,2",
      "\xF8",
      "'",
      "''",
      "%",
      "2(",
      "(2",
      "|-|",
      "-(|)",
      "\x01\xFF",
      std::string(300, '(') + "2" + std::string(300, ')'),
      std::string(301, '|'),
      std::string(150, '(') + "|2|" + std::string(150, ')'),
  };
  PlainFixtureConsole console;
  settings.quiet = true;
  for (const std::string& text : texts) {
    std::string error;
    const std::string result = Evaluated(text, error);
    const bool refused = error.starts_with("Error: ") || error == "This is not a valid expression.";
    EXPECT_TRUE(error.empty() ? IsNumberText(result) : refused) << text << ": " << error;
  }
}

TEST(BracketsToParentheses, TurnsBracketGroupsIntoParentheses) {
  EXPECT_EQ(BracketsToParentheses("[-2]^2"), "(-2)^2");
  EXPECT_EQ(BracketsToParentheses("2+3"), "2+3");
}

TEST(EvaluateExpression, ReportsTheExpressionEveryStepAndTheResultToItsSink) {
  PlainFixtureConsole console;
  RecordingSink sink;
  std::string text = "2*(1+2)";
  std::string error;
  EvaluateExpression(text, sink, error);
  EXPECT_EQ(sink.reports,
            (std::vector<std::string>{"expression: 2*(1+2)", "step: 2*3", "step: 6", "result: 6"}));
  EXPECT_EQ(console.Output(), "") << "the sink alone decides what is shown";
  sink.reports.clear();
  text = "1/0";
  EvaluateExpression(text, sink, error);
  EXPECT_EQ(error, "Error: Division by zero.");
  EXPECT_EQ(sink.reports, (std::vector<std::string>{"expression: 1/0"})) << "the caller reports the error";
}

// A run of digits has no group and no operator, so no step and no pause:
// the expression and the result alone, the text as it was.
TEST(EvaluateExpression, ARunOfDigitsIsItsOwnResult) {
  PlainFixtureConsole console;
  settings.delayMs = 500;
  const std::vector<std::string> runs = {
      "0", "7", "007", "100000", "5000050000", "123456789012345678901234567890", std::string(400, '9')};
  for (const std::string& digits : runs) {
    RecordingSink sink;
    std::string text = digits;
    std::string error = "left over";
    EvaluateExpression(text, sink, error);
    EXPECT_EQ(text, digits);
    EXPECT_EQ(error, "");
    ASSERT_EQ(sink.reports.size(), 2u) << digits;
    EXPECT_EQ(sink.reports[0],
              sink.reports[1].substr(std::string("result: ").size()).insert(0, "expression: "));
  }
  EXPECT_TRUE(console.Pauses().empty());
  std::string error;
  EXPECT_EQ(Evaluated("1000000000000000000000", error), "1000000000000000000000");
  EXPECT_EQ(RunPlain("0\n1000000000000000000000\n").output, "0\n\n1000000000000000000000\n\n");
}

namespace {

std::string Shown(const std::string& text) {
  std::string shown = BracketsToParentheses(ToDisplayText(text, ShownDecimals()));
  TidyNumberText(shown, true);
  return shown;
}

// The driver's whole course for a text without groups, quotes and commas:
// operator steps until none is left, each paused for and shown, and the
// final text checked to be a number.
void EvaluateStepByStep(std::string& text, RecordingSink& sink, std::string& error) {
  sink.Expression(Shown(text));
  std::size_t budget = 4 * text.size() + 16;
  while (OperatorStep(text, error)) {
    if (!error.empty()) {
      error = "Error: " + error;
      return;
    }
    if (budget-- == 0) return;
    if (settings.delayMs > 0) TheConsole().Pause(settings.delayMs);
    sink.Step(Shown(text));
  }
  if (!IsNumberText(text)) {
    error = kNotValidExpression;
    return;
  }
  sink.Result(Shown(text));
}

}  // namespace

// One operator between two runs of digits takes one step, and its result
// none: the driver goes straight to that step, which must be the one the
// step by step course makes, with every DEC and a DELAY.
TEST(EvaluateExpression, OneOperatorBetweenDigitsTakesTheStepsOfTheFullCourse) {
  std::vector<std::string> texts = {"0/0",
                                    "1/0",
                                    "0^0",
                                    "0^5",
                                    "2^99999",
                                    "10^4000",
                                    "10^4932",
                                    "9^9",
                                    "5-7",
                                    "7-7",
                                    "1/3",
                                    "2/3",
                                    "99999999999999999999*9",
                                    "0-0",
                                    "0*0",
                                    "007+1",
                                    "5+05",
                                    "100000-1",
                                    "5000050000+100000",
                                    "3^40",
                                    "2^64",
                                    "99999999999999999*10",
                                    "1/1024",
                                    "1-99999999999999999999",
                                    "99999999999999999+0",
                                    "99999999999999998+1",
                                    "99999999999999999+1",
                                    "0-99999999999999999",
                                    "0-100000000000000000",
                                    "1-100000000000000000",
                                    "999999999999999999+1",
                                    "999999999999999999*999999999999999999",
                                    "9999999999*9999999999",
                                    "4294967296*4294967296",
                                    "316227766*316227766",
                                    "999999999999999999-999999999999999999",
                                    "0*999999999999999999"};
  std::mt19937_64 random(20);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int side = 0; side < 2; ++side) {
      if (side == 1) text += "+-*/^"[random() % 5];
      for (int n = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 25 : 6)); n > 0; --n) {
        text += static_cast<char>('0' + random() % 10);
      }
    }
    texts.push_back(text);
  }
  for (int decimals : {0, 4, 17, 255}) {
    for (int delay : {0, 30}) {
      for (const std::string& text : texts) {
        std::string direct = text;
        std::string stepwise = text;
        std::string directError;
        std::string stepwiseError;
        RecordingSink directSink;
        RecordingSink stepwiseSink;
        std::vector<int> directPauses;
        {
          PlainFixtureConsole console;
          settings.decimals = static_cast<std::int16_t>(decimals);
          settings.delayMs = static_cast<std::int16_t>(delay);
          EvaluateExpression(direct, directSink, directError);
          directPauses = console.Pauses();
        }
        PlainFixtureConsole console;
        settings.decimals = static_cast<std::int16_t>(decimals);
        settings.delayMs = static_cast<std::int16_t>(delay);
        EvaluateStepByStep(stepwise, stepwiseSink, stepwiseError);
        ASSERT_EQ(directError, stepwiseError) << text;
        if (!directError.empty()) continue;  // the text is of no further use
        ASSERT_EQ(direct, stepwise) << text;
        ASSERT_EQ(directSink.reports, stepwiseSink.reports) << text;
        ASSERT_EQ(directPauses, console.Pauses()) << text;
      }
    }
  }
}
