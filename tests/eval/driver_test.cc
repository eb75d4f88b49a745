/*
 * Evaluates whole expressions and checks the steps shown, the final text, the error, the pauses
 * and the output file. ExpectTranscripts sends a typed line through the complete plain console,
 * while Evaluated calls the driver directly with a StepPrinter, and the last tests use a
 * RecordingSink to see the bare reports. The driver works on the text in place and hands failures
 * back in `error`, which its caller has to print. Tests that change the global settings do so
 * before the call, because CurrentEvaluationContext is taken at that moment.
 */
#include "eval/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "eval/line_pipeline.h"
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

// The output holds the expression as displayed, the steps and the closing empty line; the input
// has no newline, since ExpectTranscripts adds it.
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
  // `text` is a copy, so the caller's string stays as it was and the reduced form comes back as
  // the return value.
  StepPrinter printer;
  EvaluateExpression(text, printer, CurrentEvaluationContext(), error);
  return text;
}

}  // namespace

TEST(EvaluateExpression, ShowsEveryStepDownToTheResult) {
  // Powers group from the right: 2^3^2 is 2^9 = 512, not 8^2 = 64. The 7 needs no step and appears
  // once, not again as a result. 1754! is the last factorial in range; 1755! overflows in the
  // error test below.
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
  // In ((1+2)) the inner group's removal gives the line (3), and the outer group's removal gives
  // 3, which is shown because no token is left.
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
  // The group's minus is merged before the step is shown, so 5-(0-3) goes straight to 5+3 and 5--3
  // never appears. Before a power the sign must stay with the base: (0-2)^2 becomes (-2)^2 = 4,
  // where -2^2 would be -4.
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
  // Bars after a name pass the absolute value to the function, so SIN|-1| is the sine of 1. Both
  // arguments of MEAN are reduced before the next line appears, and the quoted X^2 stays untouched
  // until VAL works it out with X at 3.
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
  // The step that leads to the failure is still shown: 1/0 after the group's removal, and 2ACOS(2)
  // before the function refuses its argument.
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
  // Text left over from an earlier call must not pass for a new error.
  std::string error = "stale";
  EXPECT_EQ(Evaluated("2+3*4", error), "14");
  EXPECT_EQ(error, "");
  EXPECT_EQ(Evaluated("2-7", error), "-5");
  const std::string pi = MakeToken(std::acos(-1.0L));
  EXPECT_EQ(Evaluated("-(" + pi + ")", error), "-" + pi);
  // The returned text keeps the token with its full digits; the 0.25 seen on the console is only
  // the display form.
  EXPECT_EQ(Evaluated("1/4", error), MakeToken(0.25L));
  Evaluated("1/0", error);
  EXPECT_EQ(error, "Error: Division by zero.");
}

TEST(EvaluateExpression, PausesBeforeEveryStepAfterTheFirstLine) {
  PlainFixtureConsole console;
  settings.delayMs = 500;
  std::string error;
  Evaluated("2+3*4", error);
  // Three lines but two pauses: the expression itself comes without a wait, and the result adds
  // none after the last step. The output lacks the closing empty line of the transcripts, which
  // the driver does not write.
  EXPECT_EQ(console.Pauses(), (std::vector<int>{500, 500}));
  EXPECT_EQ(console.Output(), "2+3*4\n2+12\n14\n");
}

TEST(EvaluateExpression, NoDelayMeansNoPause) {
  PlainFixtureConsole console;
  std::string error;
  Evaluated("(1+2+3)4", error);
  // An empty list, not one of zeros: without a delay the pause is not called at all.
  EXPECT_TRUE(console.Pauses().empty());
}

TEST(EvaluateExpression, ResultOnlyEchoesTheResultButPausesAndWritesEveryStep) {
  // Declared before the console, so the directory is destroyed after it.
  TempDirectory directory;
  PlainFixtureConsole console;
  settings.resultOnly = true;
  settings.writeToFile = true;
  settings.delayMs = 20;
  std::string error;
  Evaluated("2+3*4", error);
  EXPECT_EQ(console.Output(), "14\n");
  EXPECT_EQ(console.Pauses(), (std::vector<int>{20, 20}));
  // The file gets a separator before the expression and CR LF line ends, and it holds the steps
  // that resultOnly keeps off the console.
  EXPECT_EQ(directory.Read("OUTPUT.TXT"), "----------------------\r\n2+3*4\r\n2+12\r\n14\r\n");
}

TEST(EvaluateExpression, WritesTheStepsBeforeAnErrorButNotTheError) {
  TempDirectory directory;
  PlainFixtureConsole console;
  settings.writeToFile = true;
  std::string error;
  // Two failing evaluations in a row, so the file shows that a separator starts each one and that
  // neither message is written.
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
  // Two pauses for two steps: 1+2 is not shown by itself but together with the group's removal, as
  // 3*3, and then comes 9.
  EXPECT_EQ(console.Pauses(), (std::vector<int>{7, 7}));
  EXPECT_EQ(directory.Read("OUTPUT.TXT"), "----------------------\r\n(1+2)*3\r\n3*3\r\n9\r\n");
}

// Script lines reach the driver unvalidated: whatever the text, it must end
// in a number or an error message.
TEST(EvaluateExpression, EndsOnAnyText) {
  // Unpaired and crossed groups, a closing parenthesis inside quotes, broken tokens, bytes outside
  // ASCII, and nesting 300 deep. A driver that stopped making progress would hang here rather than
  // fail.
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
    // One refusal has no "Error: " in front, so both forms are accepted. Without an error the text
    // must have become a number.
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
  EvaluateExpression(text, sink, CurrentEvaluationContext(), error);
  // The last step and the result are separate reports of the same 6; it is up to the sink to show
  // the value once.
  EXPECT_EQ(sink.reports,
            (std::vector<std::string>{"expression: 2*(1+2)", "step: 2*3", "step: 6", "result: 6"}));
  EXPECT_EQ(console.Output(), "") << "the sink alone decides what is shown";
  // The sink keeps adding to its list, so the first run's reports have to go before the second.
  sink.reports.clear();
  text = "1/0";
  EvaluateExpression(text, sink, CurrentEvaluationContext(), error);
  EXPECT_EQ(error, "Error: Division by zero.");
  EXPECT_EQ(sink.reports, (std::vector<std::string>{"expression: 1/0"})) << "the caller reports the error";
}

namespace {

// What the hooks of a test's context were asked.
std::vector<int> waits;

}  // namespace

// The decimals, the wait before each step and the look for Ctrl+C are the
// context's, whatever the settings hold.
TEST(EvaluateExpression, TakesItsDecimalsWaitsAndInterruptsFromItsContext) {
  PlainFixtureConsole console;
  EvaluationContext context;
  // One decimal instead of the usual four makes the source visible: 1/3 shows as 0.3. The sum
  // still uses the unrounded value.
  context.decimals = 1;
  context.delayMs = 7;
  context.pause = [](int milliseconds) { waits.push_back(milliseconds); };
  waits.clear();
  RecordingSink sink;
  std::string text = "1/3+1";
  std::string error;
  EvaluateExpression(text, sink, context, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(sink.reports,
            (std::vector<std::string>{"expression: 1/3+1", "step: 0.3+1", "step: 1.3", "result: 1.3"}));
  EXPECT_EQ(waits, (std::vector<int>{7, 7}));
  EXPECT_TRUE(console.Pauses().empty()) << "the console is the context's to wait on";
  // Ctrl+C during the first wait: its step is not shown.
  context.interrupted = [](std::string& interrupted) {
    // `waits` is filled by the pause hook, so the interrupt is reported only after the first wait
    // has been made.
    if (waits.empty()) return false;
    interrupted = kInterruptedMessage;
    return true;
  };
  // Entries left from the first run would make the hook report an interrupt too early, and the
  // count below would be wrong.
  waits.clear();
  sink.reports.clear();
  text = "1/3+1";
  EvaluateExpression(text, sink, context, error);
  EXPECT_EQ(error, kInterruptedMessage);
  EXPECT_EQ(sink.reports, (std::vector<std::string>{"expression: 1/3+1"}));
  EXPECT_EQ(waits, (std::vector<int>{7}));
}
