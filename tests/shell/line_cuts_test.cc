/*
 * Checks word movement, cutting and putting back, first on the two functions that find word
 * borders and then through control and extended keys at the prompt. Cut text outlives a single
 * edit: putting back inserts the last non-empty cut at the cursor, even on a later line. The table
 * test reads the text and offset after the closing Enter, and the screen column from just before
 * it.
 */
#include "shell/line_cuts.h"

#include <gtest/gtest.h>

#include <string>

#include "prompt_edit_fixture.h"

namespace {

class LineCuts : public PromptEdit {};

using Keys = KeyInput;

const Keys kLeft = Keys::Extended(kLeftKey);
const Keys kHome = Keys::Extended(kHomeKey);
const Keys kAltB = Keys::Extended(kAltBKey);
const Keys kAltF = Keys::Extended(kAltFKey);
const Keys kCtrlLeft = Keys::Extended(kCtrlLeftKey);
const Keys kCtrlRight = Keys::Extended(kCtrlRightKey);

}  // namespace

TEST(LineCutsWords, AWordIsARunOfLettersDigitsAndPoints) {
  struct Case {
    std::string text;
    int from;
    int start;  // WordStartBefore
    int end;    // WordEndAfter
  };
  // Both searches first skip what is not part of a word: from 6 in 2*SIN(3.5 the way back passes
  // the parenthesis and stops at the S, index 2.
  const Case cases[] = {
      {"2*SIN(3.5", 9, 6, 9}, {"2*SIN(3.5", 6, 2, 9}, {"2*SIN(3.5", 0, 0, 1},
      {"(1+2)", 5, 3, 5},     {"  ab", 0, 0, 4},      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WordStartBefore(c.text, c.from), c.start) << c.text << " from " << c.from;
    EXPECT_EQ(WordEndAfter(c.text, c.from), c.end) << c.text << " from " << c.from;
  }
}

TEST_F(LineCuts, TheKeysOfTerminalProgramsMoveCutAndPutBack) {
  struct Case {
    Keys keys;
    std::string text;
    int cursor;  // index into the text
  };
  const Case cases[] = {
      {"123" + kHome +
           "\x05"
           "4",
       "1234", 4},  // Ctrl+E
      {"123\x01"
       "4",
       "4123", 1},                                                      // Ctrl+A
      {"2*SIN(3.5\x17", "2*SIN(", 6},                                   // Ctrl+W
      {"2*SIN(3.5\x17\x17", "2*", 2},                                   // the "(" goes with SIN
      {"12+34" + kLeft + kLeft + "\x0b", "12+", 3},                     // Ctrl+K
      {"12+34" + kLeft + kLeft + "\x15", "34", 0},                      // Ctrl+U
      {"12+34" + kLeft + kLeft + "\x0b" + kHome + "\x19", "3412+", 2},  // Ctrl+Y
      {"ab\x15"
       "c\x0b\x19",
       "cab", 3},                                 // cutting nothing keeps the cut
      {"123" + kLeft + kLeft + "\x04", "13", 1},  // Ctrl+D inside a line deletes
      {"123\x04", "123", 3},                      // and at its end does nothing
      {"12.5+ab" + kAltB, "12.5+ab", 5},
      {"12.5+ab" + kAltB + kAltB, "12.5+ab", 0},
      {"12.5+ab" + kAltB + kAltB + kAltF, "12.5+ab", 4},
      {"12.5+ab" + kCtrlLeft + kCtrlLeft + kCtrlRight, "12.5+ab", 4},
      {"12.5+ab" + kAltF, "12.5+ab", 7},
      {"12.5+ab" + kHome + kAltB, "12.5+ab", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Edit(c.keys), "\r") << c.text;
    EXPECT_EQ(text_, c.text);
    // The offset counts back from the end and is 0 or below, so adding the length gives an index:
    // 5 characters with offset -2 is index 3.
    EXPECT_EQ(static_cast<int>(text_.size()) + cursorOffset_, c.cursor) << c.text;
    EXPECT_EQ(Row(1), "QEL> " + c.text);
    EXPECT_EQ(seenCursorColumn_, 6 + c.cursor) << c.text;
  }
}

TEST_F(LineCuts, PuttingBackIntoAFullLineSaysSo) {
  // The line is exactly full at 231 + 3 characters. Ctrl+W takes ab and leaves 232, the first
  // Ctrl+Y restores 234, and the second finds no room.
  Edit(std::string(231, '1') + "+ab\x17\x19\x19");
  EXPECT_EQ(text_, std::string(231, '1') + "+ab");
  EXPECT_EQ(Seen(4), "The line holds at most 234 characters.");
}

TEST_F(LineCuts, TheLastCutStaysForTheNextLine) {
  Edit("12\x15");
  Edit("\x19");
  EXPECT_EQ(text_, "12");
}
