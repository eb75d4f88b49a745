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
  // Setting the window also takes the cursor to its first cell, which is why the tests can write
  // at once and find the text in row 6.
  screen.SetWindow(1, 6, 80, 25);
  return screen;
}

// Thrown in place of the process exit so that a test sees the program end.
struct Ended {
  int status;
};

// Puts the normal exit back after the test, so the throwing handler does not reach later ones.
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
  // Five characters were written, but RowText leaves off trailing blanks; the cursor at column 6
  // shows that the space was counted.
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
  // A line feed keeps the column, so "def" starts at column 4. A carriage return goes to column 1
  // and erases nothing, which leaves "X  def".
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
  // The wrap takes place as soon as column 80 is filled, not when the next character arrives.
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
  // The last line gets no break, so the 20 lines fill the window without scrolling; the NewLine
  // below then scrolls it exactly once.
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
  // From column 6 the first row takes 75 cells and the second 80, leaving 234 - 155 = 79 for the
  // third. Two scrolls move the "x" from row 25 to row 23.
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
  // Unlike ClearWindow, this reaches the rows outside the window.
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
  // Window row 19 is screen row 24: "row 19" disappears, "row 20" moves up from row 25, and a
  // blank row comes in at the bottom. The cursor does not move.
  EXPECT_EQ(screen.RowText(23), "row 18");
  EXPECT_EQ(screen.RowText(24), "row 20");
  EXPECT_EQ(screen.RowText(25), "");
  EXPECT_EQ(screen.WhereX(), 5);
  EXPECT_EQ(screen.WhereY(), 19);
}

// Each coordinate is limited by itself: 90 becomes 80, 30 becomes 20, and 0 becomes 1.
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
  // A new screen reports all 25 rows, so a first drawing is complete. Taking the list empties it.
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

// The key source may wait for a key, so KeyPressed must leave it alone; the poll may queue one
// without waiting.
TEST(ScreenModel, KeyPressedAsksThePollNeverTheSource) {
  ScreenModel screen;
  screen.SetKeySource([](ScreenModel&) { FAIL() << "KeyPressed must not wait for a key"; });
  EXPECT_FALSE(screen.KeyPressed());
  screen.SetKeyPoll([](ScreenModel& model) { model.PushKey('k'); });
  EXPECT_TRUE(screen.KeyPressed());
  EXPECT_EQ(screen.ReadKey(), 'k');
}

// With nothing queued and no key source set, ReadKey has nothing to wait for and ends the program
// with status 0.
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
  // The 80th "a" wraps the cursor to the next row. The first backspace returns to column 80, the
  // second clears column 79, and "b" lands there after 78 remaining letters.
  screen.PushKeys(std::string(80, 'a') + "\b\bb\r");
  EXPECT_EQ(screen.ReadLine(), std::string(78, 'a') + "b");
  EXPECT_EQ(screen.RowText(6), std::string(78, 'a') + "b");
}

TEST(ScreenModel, PausesGoToTheHandler) {
  ScreenModel screen;
  std::vector<int> pauses;
  // Without a handler a pause simply returns, so 5 is not in the list.
  screen.Pause(5);
  screen.SetPauseHandler([&pauses](int ms) { pauses.push_back(ms); });
  screen.Pause(250);
  EXPECT_EQ(pauses, std::vector<int>{250});
}

TEST(ScreenModel, AWiderScreenWrapsAtItsOwnWidth) {
  ScreenModel screen(25, 120);
  screen.SetWindow(1, 6, screen.ScreenColumns(), 25);
  screen.Write(std::string(119, 'a') + "bc");
  EXPECT_EQ(screen.RowText(6), std::string(119, 'a') + "b");
  EXPECT_EQ(screen.RowText(7), "c");
  // A window wider than the screen is refused.
  screen.SetWindow(1, 6, 121, 25);
  EXPECT_EQ(screen.CursorScreenRow(), 7);
}

// A window that reached the last row and column reaches the new ones.
TEST(ScreenModel, AResizeKeepsTheWindowToTheEdges) {
  ScreenModel screen = WindowedScreen();
  screen.Write("text");
  screen.Resize(30, 100);
  EXPECT_EQ(screen.ScreenColumns(), 100);
  EXPECT_EQ(screen.WindowRows(), 25);
  EXPECT_EQ(screen.RowText(6), "text");
  screen.GotoXY(100, 25);
  EXPECT_EQ(screen.CursorScreenColumn(), 100);
  EXPECT_EQ(screen.CursorScreenRow(), 30);
  screen.Resize(24, 80);
  EXPECT_EQ(screen.CursorScreenColumn(), 80);
  EXPECT_EQ(screen.CursorScreenRow(), 24);
}

namespace {

constexpr char kMarkerEnd[] = " rows: Page Down goes forward, any other key returns -";

// The window of the layout after `rows` numbered rows were written to it:
// the last twenty (20 to 39 for 40 rows) stand in it, the others were kept.
ScreenModel ScreenAfterRows(int rows) {
  ScreenModel screen;
  screen.Write("banner");
  screen.SetWindow(1, 6, 80, 25);
  for (int row = 0; row < rows; ++row) screen.Write((row > 0 ? "\r\nrow " : "row ") + std::to_string(row));
  return screen;
}

}  // namespace

// Page Up shows the kept rows, a page at a time with one row of the last
// page, and the marker on the window's last row; Page Down goes forward
// again. The banner stays.
TEST(ScreenModelView, PageUpAndPageDownScrollThroughTheKeptRows) {
  ScreenModel screen = ScreenAfterRows(40);
  EXPECT_EQ(screen.RowText(6), "row 20");
  std::vector<std::string> seen;
  screen.SetKeySource([&seen](ScreenModel& model) {
    seen.push_back(model.RowText(6) + "|" + model.RowText(24) + "|" + model.RowText(25));
    if (seen.size() == 1) model.PushExtendedKey(kPageUpKey);
    if (seen.size() == 2) model.PushExtendedKey(kPageDownKey);
    if (seen.size() == 3) model.PushKeys("k");
  });
  screen.PushExtendedKey(kPageUpKey);
  EXPECT_EQ(screen.ReadKey(), 'k');
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "row 2|row 20|- Scrolled back 18" + std::string(kMarkerEnd));
  // Back to the oldest kept row, which is as far as the view goes.
  EXPECT_EQ(seen[1], "row 0|row 18|- Scrolled back 20" + std::string(kMarkerEnd));
  EXPECT_EQ(seen[2], "row 18|row 36|- Scrolled back 2" + std::string(kMarkerEnd));
  EXPECT_EQ(screen.Cell(1, 25).color, kLightGrey);
  EXPECT_EQ(screen.RowText(1), "banner");
  EXPECT_EQ(screen.RowText(6), "row 20");
  EXPECT_EQ(screen.RowText(25), "row 39");
  EXPECT_EQ(screen.RowsScrolledBack(), 0);
}

// Any other key shows the live rows again before it is read; the wheel moves
// three rows a step, and the marker is in the message colour.
TEST(ScreenModelView, TheWheelScrollsAndAnyOtherKeyReturns) {
  ScreenModel screen = ScreenAfterRows(40);
  int back = -1;
  int markerColor = -1;
  std::string top;
  screen.SetKeySource([&](ScreenModel& model) {
    back = model.RowsScrolledBack();
    markerColor = model.Cell(1, 25).color;
    top = model.RowText(6);
    model.PushKeys("x");
  });
  screen.PushExtendedKey(kWheelUpKey);
  screen.PushExtendedKey(kWheelUpKey);
  screen.PushExtendedKey(kWheelDownKey);
  EXPECT_EQ(screen.ReadKey(), 'x');
  EXPECT_EQ(back, 3);
  EXPECT_EQ(markerColor, kBrown);
  EXPECT_EQ(top, "row 17");
  EXPECT_EQ(screen.RowsScrolledBack(), 0);
  EXPECT_EQ(screen.RowText(6), "row 20");
}

TEST(ScreenModelView, WithNothingKeptPageUpDoesNothing) {
  ScreenModel screen = ScreenAfterRows(5);
  std::string marker = "none yet";
  screen.SetKeySource([&marker](ScreenModel& model) {
    marker = model.RowText(25);
    model.PushKeys("k");
  });
  screen.PushExtendedKey(kPageUpKey);
  EXPECT_EQ(screen.ReadKey(), 'k');
  EXPECT_EQ(marker, "");
}

// The last thousand rows are kept; the oldest go first.
TEST(ScreenModelView, KeepsTheLastThousandRows) {
  ScreenModel screen = ScreenAfterRows(1100);
  int back = 0;
  std::string top;
  screen.SetKeySource([&](ScreenModel& model) {
    if (back == model.RowsScrolledBack()) {
      top = model.RowText(6);
      model.PushKeys("k");
      return;
    }
    back = model.RowsScrolledBack();
    model.PushExtendedKey(kPageUpKey);
  });
  screen.PushExtendedKey(kPageUpKey);
  EXPECT_EQ(screen.ReadKey(), 'k');
  EXPECT_EQ(back, ScreenModel::kKeptRows);
  EXPECT_EQ(top, "row 80");  // rows 0 to 79 are gone; 1,000 kept, 20 live
}

// What CLS clears is kept as if it had scrolled away.
TEST(ScreenModelView, ClearingTheWindowKeepsItsRows) {
  ScreenModel screen = ScreenAfterRows(3);
  screen.ClearWindow();
  std::string shown;
  screen.SetKeySource([&shown](ScreenModel& model) {
    shown = model.RowText(6) + "|" + model.RowText(7) + "|" + model.RowText(8) + "|" + model.RowText(9);
    model.PushKeys("k");
  });
  screen.PushExtendedKey(kPageUpKey);
  EXPECT_EQ(screen.ReadKey(), 'k');
  EXPECT_EQ(shown, "row 0|row 1|row 2|");
  EXPECT_EQ(screen.RowText(7), "");
}

// A Ctrl+C among the queued keys stops the work: the console records it,
// drops it and the keys typed before it, and keeps those after it.
TEST(ScreenModelInterrupt, ACtrlCAmongTheQueuedKeysIsRecorded) {
  ScreenModel screen;
  SetConsole(&screen);
  std::string error;
  EXPECT_FALSE(CheckForInterrupt(error));
  screen.PushKeys(
      "ab\x03"
      "c");
  EXPECT_TRUE(CheckForInterrupt(error));
  EXPECT_EQ(error, "Interrupted.");
  EXPECT_EQ(screen.ReadKey(), 'c');
  std::string again;
  EXPECT_TRUE(CheckForInterrupt(again));  // until it is taken
  EXPECT_TRUE(screen.TakeInterrupt());
  EXPECT_FALSE(screen.TakeInterrupt());
  EXPECT_FALSE(CheckForInterrupt(again));
  screen.PushKeys("\x03");
  EXPECT_TRUE(CheckForInterrupt(again));
  EXPECT_FALSE(screen.KeyPressed());
  SetConsole(nullptr);
}

// Read as a key, a Ctrl+C is recorded too, and it ends a typed line.
TEST(ScreenModelInterrupt, ACtrlCReadAsAKeyIsRecorded) {
  ScreenModel screen = WindowedScreen();
  screen.PushKeys(
      "12\x03"
      "3\r");
  EXPECT_EQ(screen.ReadLine(), "12");
  EXPECT_TRUE(screen.Interrupted());
  EXPECT_EQ(screen.WhereY(), 2);
  EXPECT_TRUE(screen.TakeInterrupt());
  EXPECT_EQ(screen.ReadKey(), '3');
  EXPECT_FALSE(screen.Interrupted());
}
