/*
 * Exercises the global history directly, without an editor or a screen. The fixture holds the two
 * values a prompt would pass, the line and a cursor offset counted back from its end, and
 * RecallPrevious and RecallNext may rewrite both while moving through the slots. Stored lines
 * begin at slot 1, and the slot at count is the one being edited. A test that stores lines must
 * start a new prompt before it browses.
 */
#include "shell/history.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HistoryTest : public ::testing::Test {
 protected:
  // The history is global, so lines from an earlier test would otherwise shift slots and counts.
  void SetUp() override { ResetHistory(); }

  // The prompt loop's start of a new line: browsing begins at the edit slot.
  void NewPrompt() {
    history.cursor = history.count;
    currentLine.clear();
    cursorOffset = 0;
  }

  void Up() { RecallPrevious(currentLine, cursorOffset); }
  void Down() { RecallNext(currentLine, cursorOffset); }

  std::string currentLine;
  int cursorOffset = 0;
};

}  // namespace

// A line equal to the one before it is stored once; equal to an older one,
// it is stored again.
TEST_F(HistoryTest, StoresLinesAsTypedAndOpensTheNextSlot) {
  for (const char* line : {" 2 + 3", "DEC 2", "DEC 2", "dec 2", " 2 + 3"}) StoreInHistory(line);
  EXPECT_EQ(history.count, 5);
  EXPECT_EQ(history.slots[1], " 2 + 3");
  EXPECT_EQ(history.slots[2], "DEC 2");
  EXPECT_EQ(history.slots[3], "dec 2");
  EXPECT_EQ(history.slots[4], " 2 + 3");
  EXPECT_EQ(history.slots[5], "");
}

TEST_F(HistoryTest, KeepsTheNinetyNineMostRecentLines) {
  for (int line = 1; line <= 99; ++line) StoreInHistory(std::to_string(line));
  EXPECT_EQ(history.count, 100);
  // Count stays at 100 once the slots are used up: storing 100 and 101 drops 1 and 2, and 3 moves
  // down to slot 1.
  StoreInHistory("100");
  StoreInHistory("101");
  EXPECT_EQ(history.count, 100);
  EXPECT_EQ(history.slots[1], "3");
  EXPECT_EQ(history.slots[99], "101");
  EXPECT_EQ(history.slots[100], "");
  NewPrompt();
  for (int expected = 101; expected >= 3; --expected) {
    Up();
    EXPECT_EQ(currentLine, std::to_string(expected));
  }
  Up();
  EXPECT_EQ(currentLine, "3");
}

TEST_F(HistoryTest, UpWithNothingStoredKeepsTheLineAndMovesTheCursorToItsEnd) {
  NewPrompt();
  currentLine = "2+";
  cursorOffset = -1;
  Up();
  EXPECT_EQ(currentLine, "2+");
  EXPECT_EQ(cursorOffset, 0);
}

TEST_F(HistoryTest, UpAndDownBrowseAndStopAtBothEnds) {
  StoreInHistory("first");
  StoreInHistory("second");
  NewPrompt();
  Up();
  EXPECT_EQ(currentLine, "second");
  Up();
  EXPECT_EQ(currentLine, "first");
  cursorOffset = -3;
  Up();  // the oldest line stays shown
  EXPECT_EQ(currentLine, "first");
  EXPECT_EQ(cursorOffset, 0);
  Down();
  EXPECT_EQ(currentLine, "second");
}

TEST_F(HistoryTest, DownAtTheEditSlotChangesNothing) {
  StoreInHistory("first");
  NewPrompt();
  currentLine = "typed";
  cursorOffset = -2;
  Down();
  EXPECT_EQ(currentLine, "typed");
  // Unlike Up at the oldest line, Down at the edit slot does not even reset the offset.
  EXPECT_EQ(cursorOffset, -2);
}

TEST_F(HistoryTest, TextTypedBeforeBrowsingComesBackWithDown) {
  StoreInHistory("first");
  NewPrompt();
  currentLine = "unfinished";
  Up();
  EXPECT_EQ(currentLine, "first");
  Down();
  EXPECT_EQ(currentLine, "unfinished");
}

TEST_F(HistoryTest, ARecalledLineKeepsItsChangesUntilALineIsEntered) {
  StoreInHistory("first");
  StoreInHistory("second");
  NewPrompt();
  currentLine = "typed";
  Up();
  currentLine = "second, changed";
  Up();
  EXPECT_EQ(currentLine, "first");
  Down();
  EXPECT_EQ(currentLine, "second, changed");
  Down();
  EXPECT_EQ(currentLine, "typed");
  Up();
  EXPECT_EQ(currentLine, "second, changed");
  // The edit is kept beside the stored line, not written over it.
  EXPECT_EQ(history.slots[2], "second");
  // Changed back, it is the stored line again.
  currentLine = "second";
  Up();
  Down();
  EXPECT_EQ(currentLine, "second");
  // Entering a line drops the changes; the stored lines are as they were.
  currentLine = "first, changed";
  StoreInHistory("first, changed");
  NewPrompt();
  Up();
  // The first Up recalls the line just stored, so the second is the one that reaches slot 2.
  Up();
  EXPECT_EQ(currentLine, "second");
  Up();
  EXPECT_EQ(currentLine, "first");
}
