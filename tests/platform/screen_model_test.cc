#include "platform/screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/program.h"

namespace {

// A screen with the program's output window (rows 6 to 25).
ScreenModel WindowedScreen() {
  ScreenModel screen;
  screen.ClearScreen();
  screen.SetWindow(1, 6, 80, 25);
  return screen;
}

// Thrown in place of the process exit so that a test sees the program end.
struct Ended {
  int status;
};

class ScreenModelEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    SetExitHandler([](int status) { throw Ended{status}; });
  }
  void TearDown() override { SetExitHandler(nullptr); }
};

}  // namespace

TEST(ScreenModel, WritesInTheColourSetAndTracksTheWindowCursor) {
  ScreenModel screen = WindowedScreen();
  screen.SetTextColor(kLightBlue);
  screen.Write("QEL> ");
  EXPECT_EQ(screen.RowText(6), "QEL>");
  EXPECT_EQ(screen.Cell(1, 6).color, kLightBlue);
  EXPECT_EQ(screen.WhereX(), 6);
  EXPECT_EQ(screen.WhereY(), 1);
  EXPECT_EQ(screen.CursorScreenRow(), 6);
  screen.GotoXY(3, 2);
  EXPECT_EQ(screen.CursorScreenColumn(), 3);
  EXPECT_EQ(screen.CursorScreenRow(), 7);
}

TEST(ScreenModel, CarriageReturnAndLineFeedAreSeparateMoves) {
  ScreenModel screen = WindowedScreen();
  screen.Write("abc\ndef");
  EXPECT_EQ(screen.RowText(7), "   def");
  screen.Write("\rX");
  EXPECT_EQ(screen.RowText(7), "X  def");
  screen.NewLine();
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 3);
}

TEST(ScreenModel, TheEightiethColumnWrapsToTheNextRow) {
  ScreenModel screen = WindowedScreen();
  screen.Write(std::string(79, 'a'));
  EXPECT_EQ(screen.WhereX(), 80);
  screen.Write("b");
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 2);
  screen.Write("c");
  EXPECT_EQ(screen.RowText(6), std::string(79, 'a') + "b");
  EXPECT_EQ(screen.RowText(7), "c");
}

TEST(ScreenModel, ALineBreakOnTheLastRowScrollsOnlyTheWindow) {
  ScreenModel screen;
  screen.Write("banner");
  screen.SetWindow(1, 6, 80, 25);
  for (int row = 1; row <= 20; ++row) screen.Write("line " + std::to_string(row) + (row < 20 ? "\r\n" : ""));
  EXPECT_EQ(screen.RowText(25), "line 20");
  screen.NewLine();
  EXPECT_EQ(screen.RowText(1), "banner");
  EXPECT_EQ(screen.RowText(5), "");
  EXPECT_EQ(screen.RowText(6), "line 2");
  EXPECT_EQ(screen.RowText(24), "line 20");
  EXPECT_EQ(screen.RowText(25), "");
  EXPECT_EQ(screen.WhereY(), 20);
}

TEST(ScreenModel, AWrapOnTheLastRowScrollsTheWindow) {
  ScreenModel screen = WindowedScreen();
  screen.GotoXY(6, 20);
  // The prompt's 234-cell editing area from column 6 of the last row scrolls
  // twice; its last cell is column 79 of the third row.
  screen.Write("x" + std::string(232, ' ') + "y");
  EXPECT_EQ(screen.RowText(23), "     x");
  EXPECT_EQ(screen.RowText(25), std::string(78, ' ') + "y");
  EXPECT_EQ(screen.WhereX(), 80);
  EXPECT_EQ(screen.WhereY(), 20);
}

TEST(ScreenModel, ClearWindowKeepsTheBanner) {
  ScreenModel screen;
  screen.Write("banner");
  screen.SetWindow(1, 6, 80, 25);
  screen.Write("output");
  screen.ClearWindow();
  EXPECT_EQ(screen.RowText(1), "banner");
  EXPECT_EQ(screen.RowText(6), "");
  EXPECT_EQ(screen.CursorScreenRow(), 6);
  screen.ClearScreen();
  EXPECT_EQ(screen.RowText(1), "");
}

TEST(ScreenModel, DeleteLineMovesTheRowsBelowUp) {
  ScreenModel screen = WindowedScreen();
  for (int row = 1; row <= 20; ++row) {
    screen.GotoXY(1, row);
    screen.Write("row " + std::to_string(row));
  }
  screen.GotoXY(5, 19);
  screen.DeleteLine();
  EXPECT_EQ(screen.RowText(23), "row 18");
  EXPECT_EQ(screen.RowText(24), "row 20");
  EXPECT_EQ(screen.RowText(25), "");
  EXPECT_EQ(screen.WhereX(), 5);
  EXPECT_EQ(screen.WhereY(), 19);
}

TEST(ScreenModel, GotoIsConfinedToTheWindow) {
  ScreenModel screen = WindowedScreen();
  screen.GotoXY(90, 30);
  EXPECT_EQ(screen.WhereX(), 80);
  EXPECT_EQ(screen.WhereY(), 20);
  screen.GotoXY(0, 0);
  EXPECT_EQ(screen.CursorScreenRow(), 6);
}

TEST(ScreenModel, ReportsTheRowsChangedSinceTheLastLook) {
  ScreenModel screen;
  EXPECT_EQ(screen.TakeChangedRows().size(), 25u);
  screen.GotoXY(1, 3);
  screen.Write("x");
  EXPECT_EQ(screen.TakeChangedRows(), std::vector<int>{3});
  EXPECT_TRUE(screen.TakeChangedRows().empty());
}

TEST(ScreenModel, KeysComeFromTheQueueThenFromTheKeySource) {
  ScreenModel screen;
  screen.PushKeys("a");
  screen.PushExtendedKey(kUpKey);
  EXPECT_EQ(screen.ReadKey(), 'a');
  EXPECT_EQ(screen.ReadKey(), 0);
  EXPECT_EQ(screen.ReadKey(), 72);
  int asked = 0;
  screen.SetKeySource([&asked](ScreenModel& model) {
    if (++asked == 1) model.PushKey('z');
  });
  screen.WaitForKey();
  screen.WaitForKey();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(screen.ReadKey(), 'z');
}

TEST(ScreenModel, KeyPressedAsksThePollNeverTheSource) {
  ScreenModel screen;
  screen.SetKeySource([](ScreenModel&) { FAIL() << "KeyPressed must not wait for a key"; });
  EXPECT_FALSE(screen.KeyPressed());
  screen.SetKeyPoll([](ScreenModel& model) { model.PushKey('k'); });
  EXPECT_TRUE(screen.KeyPressed());
  EXPECT_EQ(screen.ReadKey(), 'k');
}

TEST_F(ScreenModelEnd, ReadKeyOnADryQueueEndsTheProgram) {
  ScreenModel screen;
  try {
    screen.ReadKey();
    FAIL() << "ReadKey returned";
  } catch (const Ended& ended) {
    EXPECT_EQ(ended.status, 0);
  }
}

TEST(ScreenModel, ReadLineEchoesAndHonoursBackspace) {
  ScreenModel screen = WindowedScreen();
  screen.Write("? ");
  screen.PushKeys("12x\b3");
  screen.PushExtendedKey(kLeftKey);  // an arrow is no part of a typed line
  screen.PushKeys("\x01\r");
  EXPECT_EQ(screen.ReadLine(), "123");
  EXPECT_EQ(screen.RowText(6), "? 123");
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 2);
}

TEST(ScreenModel, BackspaceInALineStepsBackOverAWrap) {
  ScreenModel screen = WindowedScreen();
  screen.PushKeys(std::string(80, 'a') + "\b\bb\r");
  EXPECT_EQ(screen.ReadLine(), std::string(78, 'a') + "b");
  EXPECT_EQ(screen.RowText(6), std::string(78, 'a') + "b");
}

TEST(ScreenModel, PausesGoToTheHandler) {
  ScreenModel screen;
  std::vector<int> pauses;
  screen.Pause(5);
  screen.SetPauseHandler([&pauses](int ms) { pauses.push_back(ms); });
  screen.Pause(250);
  EXPECT_EQ(pauses, std::vector<int>{250});
}
