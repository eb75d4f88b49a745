/*
 * Tests the way of a line from typed text to shown result: it is tidied and checked, its variables
 * are replaced, it is evaluated in steps, and its result goes to ANS. A failure at one of these
 * stages ends the line with a message and leaves ANS alone. Some tests run whole sessions, others
 * call RunLinePipeline directly with settings changed first.
 */
#include "eval/line_pipeline.h"

#include <gtest/gtest.h>

#include <string>

#include "output/run_line.h"
#include "platform/screen_model.h"
#include "test_support.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

TEST(LinePipeline, PreparesTheLineBeforeEvaluatingIt) {
  struct Case {
    std::string input;
    std::string output;
  };
  // The echo shows the tidied line: .50 becomes 0.5, 007 becomes 7, and the * before a bracket
  // goes. Lines refused before evaluation have no echo.
  const Case cases[] = {
      {"2 + 3", "2+3\n5\n\n"},
      {"+.50*2", "0.5*2\n1\n\n"},
      {"007+1", "7+1\n8\n\n"},
      {"2*(3+4)", "2(3+4)\n2*7\n14\n\n"},
      {"2+*3", "This is not a valid expression.\n\n"},
      {"2**3", "This is not a valid expression.\n\n"},
      {"Y+1", "Error: Variable \"Y\" undefined.\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunPlain(c.input + "\n").output, c.output) << c.input;
}

TEST(LinePipeline, StoresTheResultInAnsAndKeepsItAfterAnyFailure) {
  EXPECT_EQ(RunPlain("ANS\n2+3\nANS*2\n").output, "0\n\n2+3\n5\n\n5*2\n10\n\n");
  EXPECT_EQ(RunPlain("4\n1/0\n2+*3\nY\nANS\n").output,
            "4\n\n"
            "1/0\nError: Division by zero.\n\n"
            "This is not a valid expression.\n\n"
            "Error: Variable \"Y\" undefined.\n\n"
            "4\n\n");
}

TEST(LinePipeline, AppliesTheExtendedSyntaxWhenItIsOn) {
  PlainFixtureConsole console;
  settings.extendedSyntax = true;
  RunLinePipeline("2**3");
  EXPECT_EQ(console.Output(), "2^3\n8\n");
  EXPECT_EQ(FindVariable("ANS")->value, "8");
}

TEST(LinePipeline, WritesOnlyEvaluationErrorsToTheOutputFile) {
  TempDirectory directory;
  PlainFixtureConsole console;
  settings.writeToFile = true;
  // Neither this line nor the next gets as far as evaluation, so only 1/0 leaves a record.
  RunLinePipeline("Y");
  RunLinePipeline("2+*3");
  RunLinePipeline("1/0");
  EXPECT_EQ(directory.Read("OUTPUT.TXT"), "----------------------\r\n1/0\r\nError: Division by zero.\r\n");
}

TEST(LinePipeline, PrintsTheErrorInTheErrorColour) {
  ScreenModel screen;
  screen.PushKeys("1/(2-2)\r");
  RunOnScreen(screen);
  int echo = 7;  // the first row below the prompt's
  while (echo < ScreenModel::kRows && screen.RowText(echo) != "1/(2-2)") ++echo;
  // The search can run off the last row, so the test must stop here before it reads cells by echo.
  ASSERT_EQ(screen.RowText(echo), "1/(2-2)");
  EXPECT_EQ(screen.Cell(2, echo).color, kMagenta);  // the echo's "/"
  EXPECT_EQ(screen.Cell(3, echo).color, kGreen);
  EXPECT_EQ(screen.RowText(echo + 1), "1/0");
  EXPECT_EQ(screen.RowText(echo + 2), "Error: Division by zero.");
  EXPECT_EQ(screen.Cell(1, echo + 2).color, kMagenta);
}
