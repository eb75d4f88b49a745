#include "output/echo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/screen_model.h"
#include "test_support.h"
#include "vars/settings.h"

namespace {

class Echo : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    screen_.ClearScreen();
    SetConsole(&screen_);
  }
  void TearDown() override {
    // Detaches the screen while it still exists; the installed pointer would otherwise outlive the
    // fixture that owns screen_.
    SetConsole(nullptr);
    ResetSettings();
  }

  // The colours of the first `length` cells of row 1, one hexadecimal digit
  // each.
  std::string RowColors(std::size_t length) const {
    std::string colors;
    for (std::size_t column = 1; column <= length; ++column) {
      // Columns and rows count from 1. The colour indexes the digit string, so it must lie in 0 to
      // 15.
      colors += "0123456789ABCDEF"[screen_.Cell(static_cast<int>(column), 1).color];
    }
    return colors;
  }

  ScreenModel screen_;
};

}  // namespace

TEST_F(Echo, ColoursByDepthOperatorBarAndUnmatchedParenthesis) {
  struct Case {
    std::string text;
    std::string colors;
  };
  // Parentheses cycle through 2, 6, 3 by opens minus closes, so a fourth level is 2 again. In
  // "2)+(3" the unmatched ) and the + behind it are 4, and the ( brings the difference back to 0,
  // which takes the same colour as depth 3. The degree literal is split because "\xF815" would be
  // read as one longer hex escape.
  const Case cases[] = {
      {"((1))", "26762"},
      {"(((1)))", "2637362"},
      {"((((1))))", "263272362"},
      {"2)+(3", "74437"},
      {"())(", "2243"},
      {"2))", "744"},
      {"2*3-4/5^6!", "7575757575"},
      {"|-2|", "9579"},
      {"1.5", "777"},
      {"SIN(X)=A,\"B\"", "777272777777"},
      {"30\xF8"
       "15'5%",
       "77777777"},
  };
  for (const Case& c : cases) {
    screen_.ClearScreen();
    std::int16_t closeCount = 0;
    std::int16_t openCount = 0;
    // The close count comes before the open count; both have the same type, so swapped arguments
    // would still compile.
    EchoExpression(c.text, closeCount, openCount);
    EXPECT_EQ(RowColors(c.text.size()), c.colors) << c.text;
    EXPECT_EQ(screen_.RowText(1), c.text) << c.text;
  }
}

TEST_F(Echo, CountsTheParenthesesAndKeepsTheLastColour) {
  // Starting at 9 shows that the counts are set afresh for each expression, not added to.
  std::int16_t closeCount = 9;
  std::int16_t openCount = 9;
  EchoExpression("((1)+", closeCount, openCount);
  EXPECT_EQ(openCount, 2);
  EXPECT_EQ(closeCount, 1);
  EXPECT_EQ(screen_.TextColor(), kMagenta);
  EXPECT_EQ(screen_.WhereX(), 6);
}

TEST_F(Echo, WithoutColouringWritesInTheCurrentColourAndKeepsTheCounts) {
  settings.exprColors = false;
  screen_.SetTextColor(kYellow);
  std::int16_t closeCount = 5;
  std::int16_t openCount = 7;
  EchoLine("(1)+|2|)", closeCount, openCount);
  EXPECT_EQ(RowColors(8), "EEEEEEEE");
  EXPECT_EQ(closeCount, 5);
  EXPECT_EQ(openCount, 7);
  EXPECT_EQ(screen_.CursorScreenRow(), 2);
}

TEST_F(Echo, QuietWritesNothingNotEvenTheLineBreak) {
  settings.quiet = true;
  std::int16_t closeCount = 3;
  std::int16_t openCount = 4;
  EchoExpression("(1)", closeCount, openCount);
  EchoLine("(2)", closeCount, openCount);
  EXPECT_EQ(screen_.RowText(1), "");
  EXPECT_EQ(screen_.CursorScreenRow(), 1);
  EXPECT_EQ(screen_.CursorScreenColumn(), 1);
  EXPECT_EQ(closeCount, 3);
  EXPECT_EQ(openCount, 4);
}

TEST_F(Echo, EchoLineEndsTheLine) {
  EchoLine("2+3");
  EchoLine("5");
  EXPECT_EQ(screen_.RowText(1), "2+3");
  EXPECT_EQ(screen_.RowText(2), "5");
  EXPECT_EQ(screen_.CursorScreenRow(), 3);
  EXPECT_EQ(screen_.CursorScreenColumn(), 1);
}

// The plain console shows no colour: the echo writes its text whole, and
// leaves the counts and the colour as the coloured runs would.
TEST(PlainEcho, WritesTheTextWholeAndKeepsTheCountsAndTheLastColour) {
  PlainFixtureConsole plain;
  settings.exprColors = true;
  std::int16_t closeCount = 9;
  std::int16_t openCount = 9;
  EchoLine("((1)+", closeCount, openCount);
  // Even an empty line clears the counts, here from 2 and 1 to 0, and writes its line break.
  EchoLine("", closeCount, openCount);
  EXPECT_EQ(plain.Output(), "((1)+\n\n");
  EXPECT_EQ(openCount, 0);
  EXPECT_EQ(closeCount, 0);
  EchoExpression("((1)+", closeCount, openCount);
  EXPECT_EQ(openCount, 2);
  EXPECT_EQ(closeCount, 1);
  EXPECT_EQ(TheConsole().TextColor(), kMagenta);
  // No fixture tears this test down, so it restores the settings itself.
  ResetSettings();
}

// The plain console works the colour out without the walk; it must end where
// the screen's walk ends, in colour and counts, counts that wrap included.
TEST(PlainEcho, EndsInTheColourAndCountsOfTheScreensWalk) {
  const std::string texts[] = {"((1))",
                               "2)+(3",
                               "())(",
                               "2))",
                               "(",
                               ")",
                               "(((",
                               "|-2|",
                               "1.5",
                               "2*3-",
                               std::string(40000, '(') + ")",
                               std::string(40000, ')') + "("};
  for (const std::string& text : texts) {
    ScreenModel screen;
    SetConsole(&screen);
    std::int16_t screenClose = 0, screenOpen = 0;
    EchoExpression(text, screenClose, screenOpen);
    const int screenColor = screen.TextColor();
    SetConsole(nullptr);

    PlainFixtureConsole plain;
    std::int16_t plainClose = 0, plainOpen = 0;
    EchoExpression(text, plainClose, plainOpen);
    EXPECT_EQ(TheConsole().TextColor(), screenColor) << text.substr(0, 8);
    EXPECT_EQ(plainClose, screenClose) << text.substr(0, 8);
    EXPECT_EQ(plainOpen, screenOpen) << text.substr(0, 8);
  }
}

// A step's note stands two columns after it in the message colour, and the
// next text is in the colour it would have had.
TEST_F(Echo, ANoteThatFitsStandsBesideItsStep) {
  settings.exprColors = false;
  EchoStep("2*7", "3+4 = 7: the innermost group first");
  EXPECT_EQ(screen_.RowText(1), "2*7  3+4 = 7: the innermost group first");
  EXPECT_EQ(screen_.Cell(1, 1).color, kLightGrey);
  EXPECT_EQ(screen_.Cell(6, 1).color, kBrown);
  EXPECT_EQ(screen_.Cell(39, 1).color, kBrown);
  EXPECT_EQ(screen_.TextColor(), kLightGrey);
  EXPECT_EQ(screen_.WhereY(), 2);
  EXPECT_EQ(screen_.WhereX(), 1);
}

// One that does not fit goes on the next row, indented. The last column
// stays free: a row written to its end would wrap before its line break.
TEST_F(Echo, ANoteThatDoesNotFitGoesOnTheNextRowIndented) {
  const std::string step(40, '1');
  EchoStep(step, std::string(37, 'n'));
  EXPECT_EQ(screen_.RowText(1), step + "  " + std::string(37, 'n'));
  EchoStep(step, std::string(38, 'n'));
  EXPECT_EQ(screen_.RowText(2), step);
  EXPECT_EQ(screen_.RowText(3), "    " + std::string(38, 'n'));
  EXPECT_EQ(screen_.Cell(5, 3).color, kBrown);
  EXPECT_EQ(screen_.WhereY(), 4);
}

// A note longer than a row is cut at its spaces, every row indented; a word
// longer than a row is cut where the row ends.
TEST_F(Echo, ALongNoteIsCutAtItsSpaces) {
  const std::string words = "products and quotients before sums, left to right";
  EchoStep("MEAN(3,12)", "1+2 = 3: sums and differences, left to right; 3*4 = 12: " + words);
  EXPECT_EQ(screen_.RowText(1), "MEAN(3,12)");
  EXPECT_EQ(screen_.RowText(2), "    1+2 = 3: sums and differences, left to right; 3*4 = 12: products and");
  EXPECT_EQ(screen_.RowText(3), "    quotients before sums, left to right");
  EchoStep("1", std::string(80, 'n'));
  EXPECT_EQ(screen_.RowText(5), "    " + std::string(75, 'n'));
  EXPECT_EQ(screen_.RowText(6), "    nnnnn");
  EXPECT_EQ(screen_.WhereY(), 7);
}

// Piped, the note follows a mark on the step's line.
TEST(PlainEcho, ANoteFollowsItsMarkOnTheStepsLine) {
  PlainFixtureConsole plain;
  EchoStep("2*7", "3+4 = 7: the innermost group first");
  EchoStep("14", "");
  EXPECT_EQ(plain.Output(), "2*7  <- 3+4 = 7: the innermost group first\n14\n");
}
