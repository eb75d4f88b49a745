/*
 * Checks the line editor at three levels: the character mask alone, single EditLine calls on a
 * screen model, and the whole program run on queued keys. In the fixture, text, cursor offset and
 * start position are kept between calls and updated by EditLine, so a second EditAgain goes on
 * where the first returned, with a start row that scrolling may have changed. The offset counts
 * back from the end of the text, 0 being the end. Window rows are screen rows less 5, and the
 * prompt takes five columns, so typed text begins in column 6.
 */
#include "shell/line_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/screen_model.h"
#include "test_support.h"
#include "vars/settings.h"

namespace {

// Besides the bits that admit characters, the mask has bits that let Tab end the edit and let
// extended keys be acted on at all.
constexpr std::uint32_t kTabBit = 1u << 11;
constexpr std::uint32_t kExtendedKeysBit = 1u << 13;

// An extended key as the console delivers it: 0, then the scan code.
std::string Key(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The keys hold zero bytes, which std::string carries by its length; a C string would end at the
// first one.
std::string Keys(int scanCode, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += Key(scanCode);
  return keys;
}

// The editor at the prompt, on a screen laid out as the program lays it out:
// the window covers screen rows 6 to 25.
class LineEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    SetConsole(&screen_);
    screen_.SetWindow(1, 6, 80, 25);
  }
  void TearDown() override {
    // The global console must not go on pointing at screen_, which is destroyed with the fixture.
    SetConsole(nullptr);
    ResetSettings();
  }

  // Writes the prompt on window row `row` and edits there with `keys` queued.
  std::string EditAtPrompt(const std::string& keys, int row = 1) {
    screen_.GotoXY(1, row);
    screen_.Write("QEL> ");
    startColumn_ = screen_.WhereX();
    startRow_ = screen_.WhereY();
    return EditAgain(keys);
  }

  // Goes on editing the same line from where the last call left it.
  std::string EditAgain(const std::string& keys, std::uint32_t mask = kPromptAcceptMask) {
    // The keys are queued first: EditLine runs until it reads a key it hands back, so the keys of
    // each call here end with Enter or another such key.
    screen_.PushKeys(keys);
    return EditLine(text_, cursorOffset_, startColumn_, startRow_, kPromptMaxLength, ' ', mask);
  }

  // Window rows, as the user sees them.
  std::string Row(int row) const { return screen_.RowText(row + 5); }
  int CursorColumn() const { return screen_.CursorScreenColumn(); }
  int CursorRow() const { return screen_.CursorScreenRow() - 5; }

  // One hexadecimal digit per cell of window row 1, from column `from`.
  std::string Colors(int from, int length) const {
    std::string colors;
    for (int column = from; column < from + length; ++column) {
      colors += "0123456789ABCDEF"[screen_.Cell(column, 6).color];
    }
    return colors;
  }

  ScreenModel screen_;
  std::string text_;
  int cursorOffset_ = 0;
  int startColumn_ = 0;
  int startRow_ = 0;
};

}  // namespace

TEST(LineEditorMask, EachBitAdmitsItsOwnCharactersOnly) {
  struct Case {
    int bit;
    std::string characters;
  };
  const Case cases[] = {
      {1, "0123456789"},
      {2, "AZaz"},
      {3, " "},
      {4, ","},
      {5, "."},
      {6, "!%'\xF8"},
      {7, "*+-/=^"},
      {8, "()|"},
      {9, "\x82\x85\x8A\x8D\x95\x97"},
      {10, "#$&:;<>?[\\]_@\x87\x9C\xF5"},
      {12, "\""},
  };
  for (const Case& c : cases) {
    std::uint32_t bit = 1u << c.bit;
    for (char character : c.characters) {
      auto code = static_cast<unsigned char>(character);
      EXPECT_TRUE(IsAcceptedCharacter(code, bit)) << "bit " << c.bit << " code " << int{code};
      // Refusal with all the other bits set shows that no second bit admits the character.
      EXPECT_FALSE(IsAcceptedCharacter(code, ~bit)) << "bit " << c.bit << " code " << int{code};
    }
  }
}

TEST(LineEditorMask, SomeCharactersAreNeverAccepted) {
  // Tab, code 9, is refused here although it has a mask bit: that bit makes EditLine return the
  // key, not insert it.
  for (int code : {0, 3, 8, 9, 13, 27, int{'`'}, int{'{'}, int{'}'}, int{'~'}, 127, 128, 131, 160, 244, 246,
                   247, 249, 255}) {
    EXPECT_FALSE(IsAcceptedCharacter(static_cast<unsigned char>(code), 0xFFFFFFFF)) << code;
  }
}

// The punctuation up to @ belongs to bit 10 and \x82 to bit 9, which the prompt's mask leaves out;
// the quote, =, % and \xF8 come in by bits 12, 7 and 6.
TEST_F(LineEditor, ThePromptRefusesWhatItsMaskLeavesOut) {
  EXPECT_EQ(EditAtPrompt("$_[]#;:?@\t\x82`{~\"=%\xF8"
                         "1\r"),
            "\r");
  EXPECT_EQ(text_,
            "\"=%\xF8"
            "1");
  EXPECT_EQ(Row(1),
            "QEL> \"=%\xF8"
            "1");
}

TEST_F(LineEditor, BitZeroTurnsTypedLettersIntoUpperCase) {
  startColumn_ = startRow_ = 1;
  EditAgain("ab1Z\x82\r", kPromptAcceptMask | 1u | 1u << 9);
  EXPECT_EQ(text_, "AB1Z\x82");
}

TEST_F(LineEditor, KeepsAtMost234CharactersOverThreeRows) {
  // Three rows hold 240 cells; 5 go to the prompt and the last stays free for the cursor, which
  // leaves 234, split 75, 80 and 79. The six further keys are refused.
  EditAtPrompt(std::string(240, '7') + "\r");
  EXPECT_EQ(text_, std::string(234, '7'));
  EXPECT_EQ(Row(1), "QEL> " + std::string(75, '7'));
  EXPECT_EQ(Row(2), std::string(80, '7'));
  EXPECT_EQ(Row(3), std::string(79, '7'));
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 3);
}

TEST_F(LineEditor, CursorKeysMoveWithinTheTextAndStopAtItsEnds) {
  struct Case {
    std::string keys;
    std::string text;
    int offset;
    int column;
  };
  // The column is 6 plus length plus offset: five Lefts on 123 stop at -3 and one Right gives -2,
  // so 6 + 3 - 2 = 7. Typing leaves the offset alone, since the text after the cursor does not
  // change.
  const Case cases[] = {
      {"123" + Key(kHomeKey), "123", -3, 6},
      {"123" + Key(kHomeKey) + "A", "A123", -3, 7},
      {"123" + Key(kHomeKey) + Key(kLeftKey) + "A", "A123", -3, 7},
      {"123" + Key(kHomeKey) + Key(kEndKey), "123", 0, 9},
      {"123" + Key(kHomeKey) + Key(kEndKey) + "A", "123A", 0, 10},
      {"123" + Key(kRightKey) + "A", "123A", 0, 10},
      {"123" + Key(kLeftKey), "123", -1, 8},
      {"123" + Key(kLeftKey) + "A", "12A3", -1, 9},
      {"123" + Keys(kLeftKey, 5) + Key(kRightKey), "123", -2, 7},
      {Key(kHomeKey) + Key(kLeftKey) + Key(kEndKey) + Key(kRightKey), "", 0, 6},
  };
  for (const Case& c : cases) {
    text_.clear();
    cursorOffset_ = 0;
    EditAtPrompt(c.keys + "\r");
    EXPECT_EQ(text_, c.text) << c.keys;
    EXPECT_EQ(cursorOffset_, c.offset) << c.keys;
    EXPECT_EQ(CursorColumn(), c.column) << c.keys;
  }
}

TEST_F(LineEditor, DelAndBackspaceDeleteAroundTheCursorOnly) {
  struct Case {
    std::string keys;
    std::string text;
    int offset;
    int column;
  };
  // Del shortens the text after the cursor, so the offset rises: -2 becomes -1 when the 4 goes
  // from 12345. Backspace shortens the text before it and keeps -2.
  const Case cases[] = {
      {"12345" + Key(kDeleteKey), "12345", 0, 11},
      {"12345" + Key(kHomeKey) + "\b", "12345", -5, 6},
      {"12345" + Keys(kLeftKey, 2) + Key(kDeleteKey), "1235", -1, 9},
      {"12345" + Keys(kLeftKey, 2) + "\b", "1245", -2, 8},
      {"12345" + Key(kHomeKey) + Keys(kDeleteKey, 5) + Key(kDeleteKey), "", 0, 6},
      {"12345\b\b\b\b\b\b", "", 0, 6},
  };
  for (const Case& c : cases) {
    text_.clear();
    cursorOffset_ = 0;
    EditAtPrompt(c.keys + "\r");
    EXPECT_EQ(text_, c.text) << c.keys;
    std::string shown = "QEL> " + c.text;
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(Row(1), shown) << c.keys;
    EXPECT_EQ(cursorOffset_, c.offset) << c.keys;
    EXPECT_EQ(CursorColumn(), c.column) << c.keys;
  }
}

TEST_F(LineEditor, InsertionPushesTheRestOverTheRowEnd) {
  // The 75 ones fill the first row after the prompt and the 2 stands alone below; the 3 put in
  // front pushes the last 1 down beside it.
  EditAtPrompt(std::string(75, '1') + "2" + Key(kHomeKey) + "3\r");
  EXPECT_EQ(Row(1), "QEL> 3" + std::string(74, '1'));
  EXPECT_EQ(Row(2), "12");
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_EQ(CursorRow(), 1);
  // Left from the first cell of a row lands on the last cell of the row above.
  EditAgain(Key(kEndKey) + Keys(kLeftKey, 3) + "\r");
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 1);
  EditAgain(Key(kRightKey) + "\r");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(LineEditor, APromptOnTheLastRowScrollsTwoRowsOnTheFirstCallOnly) {
  screen_.GotoXY(1, 3);
  screen_.Write("earlier output");
  // Row 20 has room for only one of the three rows a full line may need, so the window scrolls by
  // two, taking the earlier output from row 3 to row 1.
  EditAtPrompt("12\r", 20);
  EXPECT_EQ(startRow_, 18);
  EXPECT_EQ(Row(1), "earlier output");
  EXPECT_EQ(Row(18), "QEL> 12");
  EXPECT_EQ(CursorRow(), 18);
  EXPECT_EQ(CursorColumn(), 8);
  // The whole area now fits: filling it scrolls nothing more.
  EditAgain(std::string(232, '9') + "\r");
  EXPECT_EQ(startRow_, 18);
  EXPECT_EQ(Row(1), "earlier output");
  EXPECT_EQ(Row(18), "QEL> 12" + std::string(73, '9'));
  EXPECT_EQ(Row(20), std::string(79, '9'));
  EXPECT_EQ(CursorRow(), 20);
  EXPECT_EQ(CursorColumn(), 80);
  // Only the note that the line is full needs a row below it.
  EditAgain("9\r");
  // The refused 235th character brings up the note, which needs a fourth row: the text moves to
  // rows 17 to 19, and row 20 is blank again once Enter has ended the edit.
  EXPECT_EQ(startRow_, 17);
  EXPECT_EQ(Row(19), std::string(79, '9'));
  EXPECT_EQ(Row(20), "");
  EXPECT_EQ(CursorRow(), 19);
  EXPECT_EQ(CursorColumn(), 80);
}

TEST_F(LineEditor, APromptOneRowHigherScrollsOneRow) {
  EditAtPrompt("\r", 19);
  EXPECT_EQ(startRow_, 18);
  EXPECT_EQ(Row(18), "QEL>");
  EXPECT_EQ(CursorRow(), 18);
  EXPECT_EQ(CursorColumn(), 6);
}

TEST_F(LineEditor, AnUnmatchedClosingParenthesisTurnsTheRestRedUntilRepaired) {
  EditAtPrompt("2)+3\r");
  // Digit 7 is the plain text colour, 4 the red that begins at the parenthesis itself.
  EXPECT_EQ(Colors(6, 4), "7444");
  EditAgain(Key(kHomeKey) + "(\r");
  EXPECT_EQ(Row(1), "QEL> (2)+3");
  EXPECT_EQ(Colors(6, 5), "27257");
}

TEST_F(LineEditor, WithoutColoursTheTextIsLightGrey) {
  settings.exprColors = false;
  // A current colour other than light grey shows that the editor sets its own.
  screen_.SetTextColor(kMagenta);
  EditAtPrompt("2)+3\r");
  EXPECT_EQ(Colors(6, 4), "7777");
}

TEST_F(LineEditor, ReturnsTheNamesOfTheKeysItLeavesToTheCaller) {
  struct Case {
    std::string key;
    std::uint32_t mask;
    std::string name;
  };
  const Case cases[] = {
      {"\r", 0, "\r"},
      {"\x1b", 0, "\x1b"},
      {"\x0c", 0, "\x0c"},  // Ctrl+L
      {"\x03", 0, "\x03"},  // Ctrl+C: the caller ends the program or the work
      {"\t", kTabBit, "\t"},
      {Key(kF2Key), kExtendedKeysBit, "F2"},
      {Key(64), kExtendedKeysBit, "F6"},
      {Key(kF10Key), kExtendedKeysBit, "F10"},
      {Key(kUpKey), kExtendedKeysBit, "Up"},
      {Key(kDownKey), kExtendedKeysBit, "Down"},
      {Key(kInsertKey), kExtendedKeysBit, "Ins"},
  };
  for (const Case& c : cases) {
    text_ = "12";
    // An offset inside the text shows that leaving moves no cursor; the empty queue checked below
    // shows that the key was used up.
    cursorOffset_ = -1;
    startColumn_ = startRow_ = 1;
    EXPECT_EQ(EditAgain(c.key, c.mask | kPromptAcceptMask), c.name) << c.name;
    EXPECT_EQ(text_, "12") << c.name;
    EXPECT_EQ(cursorOffset_, -1) << c.name;
    EXPECT_FALSE(screen_.HasQueuedKeys()) << c.name;
  }
}

TEST_F(LineEditor, IgnoresKeysOutsideItsTable) {
  // Both bytes of an unknown extended key must go: scan code 100 is also the letter d, which the
  // prompt would accept.
  EXPECT_EQ(EditAtPrompt("\t" + Key(kF1Key) + Key(kF11Key) + Key(kF12Key) + Key(100) + "1\r"), "\r");
  EXPECT_EQ(text_, "1");
}

TEST_F(LineEditor, WithoutBitThirteenExtendedKeysAreDroppedWholly) {
  startColumn_ = startRow_ = 1;
  // Scan codes 72, 71 and 83 are also the codes of H, G and S.
  EXPECT_EQ(
      EditAgain(Key(kUpKey) + Key(kHomeKey) + Key(kDeleteKey) + "1\r", kPromptAcceptMask & ~kExtendedKeysBit),
      "\r");
  EXPECT_EQ(text_, "1");
}

TEST_F(LineEditor, EntryClampsTheOffsetAndPutsTheCursorAtIt) {
  struct Case {
    int offset;
    int clamped;
    std::string text;
  };
  // The offset is held between minus the length and 0: with five characters -9 becomes -5, the
  // start of the text, and 4 becomes 0.
  const Case cases[] = {
      {-2, -2, "123x45"},
      {-9, -5, "x12345"},
      {4, 0, "12345x"},
  };
  for (const Case& c : cases) {
    text_ = "12345";
    cursorOffset_ = c.offset;
    startColumn_ = 6;
    startRow_ = 1;
    EditAgain("\r");
    EXPECT_EQ(cursorOffset_, c.clamped) << c.offset;
    EXPECT_EQ(CursorColumn(), 11 + c.clamped) << c.offset;
    EditAgain("x\r");
    EXPECT_EQ(text_, c.text) << c.offset;
  }
}

TEST_F(LineEditor, AStartBeforeTheWindowIsRaisedToItsCorner) {
  text_ = "7";
  startColumn_ = 0;
  startRow_ = -3;
  EditAgain("\r");
  EXPECT_EQ(startColumn_, 1);
  EXPECT_EQ(startRow_, 1);
  EXPECT_EQ(Row(1), "7");
}

namespace {

// Runs the whole program on the screen model, handing it one group of keys
// each time it waits, and records the prompt's row and the cursor's column
// before each group.
std::vector<std::string> PromptSnapshots(ScreenModel& screen, const std::vector<std::string>& groups) {
  std::vector<std::string> snapshots;
  std::size_t next = 0;
  screen.SetKeySource([&](ScreenModel& model) {
    snapshots.push_back(model.RowText(model.CursorScreenRow()) + "|" +
                        std::to_string(model.CursorScreenColumn()));
    // With no group left the queue stays empty and the run ends, so there is one snapshot more
    // than groups: twelve groups give thirteen.
    if (next < groups.size()) model.PushKeys(groups[next++]);
  });
  RunOnScreen(screen);
  return snapshots;
}

}  // namespace

TEST(LineEditorAtThePrompt, UpAndDownBrowseTheHistoryAndKeepTheEditSlot) {
  ScreenModel screen;
  std::vector<std::string> snapshots =
      PromptSnapshots(screen, {"1+1\r", "2*3\r", "12345", Key(kUpKey), "\b", Key(kUpKey), Key(kUpKey),
                               Key(kDownKey), Key(kDownKey), Key(kDownKey), "\x1b", "7\r"});
  // Backspace turns the recalled 2*3 into 2*, which is still there on the way back; the extra Up
  // and Down at the ends repeat the row.
  const std::vector<std::string> expected = {
      "QEL>|6",     "QEL>|6",    "QEL>|6",        "QEL> 12345|11", "QEL> 2*3|9", "QEL> 2*|8", "QEL> 1+1|9",
      "QEL> 1+1|9", "QEL> 2*|8", "QEL> 12345|11", "QEL> 12345|11", "QEL>|6",     "QEL>|6",
  };
  ASSERT_EQ(snapshots.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(snapshots[i], expected[i]) << "before key group " << i;
  }
}

TEST(LineEditorAtThePrompt, OnTheLastRowThePromptMovesUpToRowEighteen) {
  ScreenModel screen;
  // Each entry takes at least the prompt row and an answer row, so twelve need 24 or more, and the
  // window has 20.
  std::vector<std::string> groups(12, "1\r");
  PromptSnapshots(screen, groups);
  EXPECT_EQ(screen.CursorScreenRow(), 5 + 18);
  EXPECT_EQ(screen.RowText(5 + 18), "QEL>");
  EXPECT_EQ(screen.RowText(5 + 17), "");
  EXPECT_EQ(screen.RowText(5 + 19), "");
  EXPECT_EQ(screen.RowText(5 + 20), "");
}

TEST(LineEditorAtThePrompt, TypingOnTheLastRowRedrawsTheLineInPlace) {
  // As many lines as the screen has rows push the prompt to the window's
  // last row; its first draw leaves it two rows higher.
  const int lastRow = ScreenModel::kRows;
  ScreenModel screen;
  std::string keys;
  for (int i = 0; i < lastRow; ++i) keys += "1\r";
  // No Enter follows 2+3, so the run ends with the line still being edited.
  screen.PushKeys(keys + "2+3");
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(lastRow - 4), "1");
  EXPECT_EQ(screen.RowText(lastRow - 3), "");
  EXPECT_EQ(screen.RowText(lastRow - 2), "QEL> 2+3");
  EXPECT_EQ(screen.RowText(lastRow - 1), "");
  EXPECT_EQ(screen.RowText(lastRow), "");
  EXPECT_EQ(screen.CursorScreenRow(), lastRow - 2);
  EXPECT_EQ(screen.CursorScreenColumn(), 9);
}

TEST(LineEditorAtThePrompt, CtrlCEndsTheProgramAndLeavesTheScreen) {
  ScreenModel screen;
  screen.PushKeys(
      "12\x03"
      "3\r");
  EXPECT_EQ(RunOnScreen(screen), 0);
  EXPECT_EQ(screen.RowText(6), "QEL> 12");
  EXPECT_EQ(screen.RowText(7), "");
  // The 3 and the Enter queued after Ctrl+C are never read.
  EXPECT_TRUE(screen.HasQueuedKeys());
}

TEST(LineEditorAtThePrompt, CtrlLClearsTheWindowAndKeepsTheLine) {
  ScreenModel screen;
  (KeyInput("1+1\r2*4") + KeyInput::Extended(kLeftKey) +
   "\x0c"
   "3\r")
      .PushInto(screen);
  RunOnScreen(screen);
  // The title on row 1 lies outside the window and stays. The 3 goes in before the 4, where Left
  // had put the cursor, so the redraw kept the offset too, and 2*34 is 68.
  EXPECT_EQ(screen.RowText(1), "QEL Math, version 0.4 alpha");
  EXPECT_EQ(screen.RowText(6), "QEL> 2*34");
  EXPECT_EQ(screen.RowText(7), "2*34");
  EXPECT_EQ(screen.RowText(8), "68");
}

TEST(LineEditorAtThePrompt, TheDegreeSignWorksInAnAngle) {
  ScreenModel screen;
  screen.PushKeys(
      "30\xF8"
      "15'\r");
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(6),
            "QEL> 30\xF8"
            "15'");
  // 30 degrees 15 minutes is 30.25 degrees, and 30.25 * pi / 180 is 0.528 radians.
  EXPECT_EQ(screen.RowText(8), "0.528");
}
