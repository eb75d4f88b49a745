/*
 * Checks the backward search through stored lines, first as a bare lookup by slot number, then as
 * keys typed at the prompt after Ctrl+R. The fixture fills the global history before each prompt
 * test. The tests compare the window as it looked before the closing Enter with the text the edit
 * leaves behind.
 */
#include "shell/history_search.h"

#include <gtest/gtest.h>

#include <string>

#include "prompt_edit_fixture.h"
#include "shell/history.h"

namespace {

class HistorySearch : public PromptEdit {
 protected:
  HistorySearch() {
    for (const char* line : {"2+3", "SET A=7", "10/4", "2*3"}) StoreInHistory(line);
    // Four stored lines make count 5, the open slot after the newest line.
    history.cursor = history.count;
  }
};

using Keys = KeyInput;

}  // namespace

TEST(HistorySearchFind, LooksFromTheNewestLineBackInAnyCase) {
  ResetHistory();
  for (const char* line : {"2+3", "SET A=7", "2*3"}) StoreInHistory(line);
  EXPECT_EQ(FindInHistory("2", history.count), 3);
  // The start slot itself is left out: from 3 the match in slot 3 is passed over and slot 1 is
  // found, and from 1 nothing older remains, which gives 0.
  EXPECT_EQ(FindInHistory("2", 3), 1);
  EXPECT_EQ(FindInHistory("2", 1), 0);
  EXPECT_EQ(FindInHistory("a=", history.count), 2);
  EXPECT_EQ(FindInHistory("x", history.count), 0);
  ResetHistory();
}

TEST_F(HistorySearch, TypedTextShowsTheNewestLineThatHoldsIt) {
  struct Case {
    Keys keys;
    std::string shown;
    int cursor;  // at the start of the match
    std::string note;
  };
  const Case cases[] = {
      {"\x12"
       "2",
       "2*3", 0, "Reverse search: 2"},
      {"\x12"
       "2\x12",
       "2+3", 0, "Reverse search: 2"},
      {"\x12"
       "2\x12\x12",
       "2+3", 0, "Reverse search: 2 (not found)"},
      {"\x12+3", "2+3", 1, "Reverse search: +3"},
      {"\x12"
       "a=",
       "SET A=7", 4, "Reverse search: a="},
      {"\x12"
       "2*\b",
       "2*3", 0, "Reverse search: 2"},
      {"1+\x12x", "1+", 2, "Reverse search: x (not found)"},
      // Nothing is left to look for.
      {"1+\x12x\b", "1+", 2, "Reverse search:"},
      {"\x12", "", 0, "Reverse search:"},  // the rows are read without trailing blanks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Edit(c.keys), "\r") << c.note;
    std::string prompt = "QEL> " + c.shown;
    EXPECT_EQ(Seen(1), prompt.substr(0, prompt.find_last_not_of(' ') + 1)) << c.note;
    EXPECT_EQ(Seen(2), c.note);
    // Column 6 is the first cell after the five-character prompt, so a match at index 4 of SET A=7
    // puts the cursor in column 10.
    EXPECT_EQ(seenCursorColumn_, 6 + c.cursor) << c.note;
    // Enter takes the line shown.
    EXPECT_EQ(text_, c.shown) << c.note;
  }
}

TEST_F(HistorySearch, EscOrCtrlGPutsTheLineBackAsItWas) {
  for (const char* leave : {"\x1b", "\x07"}) {
    Edit("1+2" + Keys::Extended(kLeftKey) +
         "\x12"
         "10" +
         leave);
    EXPECT_EQ(Seen(1), "QEL> 1+2");
    EXPECT_EQ(Seen(2), "");
    EXPECT_EQ(seenCursorColumn_, 8);
    EXPECT_EQ(text_, "1+2");
  }
}

// The search for 10 leaves the cursor on the 1 of 10/4; Right then moves as usual, so x lands at
// index 1.
TEST_F(HistorySearch, AnyOtherKeyEndsTheSearchAndEditsTheLineShown) {
  Edit(
      "\x12"
      "10" +
      Keys::Extended(kRightKey) + "x");
  EXPECT_EQ(text_, "1x0/4");
  EXPECT_EQ(Seen(2), "");
  EXPECT_EQ(Edit("\x12"
                 "SET" +
                 Keys::Extended(kUpKey)),
            "Up");
  EXPECT_EQ(text_, "SET A=7");
}
