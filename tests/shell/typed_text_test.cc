/*
 * Feeds typed and pasted keys to the prompt and checks which characters go in, which are refused
 * and what note appears. The TypedText tests call the shared fixture's Edit and compare the text
 * it leaves with the rows seen on the way. The last two tests queue keys on a ScreenModel and run
 * the whole program, so they also cover the printed results.
 */
#include "shell/typed_text.h"

#include <gtest/gtest.h>

#include <string>

#include "prompt_edit_fixture.h"

namespace {

class TypedText : public PromptEdit {};

using Keys = KeyInput;

// 1234 fifty times: 61700; the first 234 characters hold it 47 times.
std::string LongSum() {
  // The length grows 4, 9, 14 up to 249, so a cut at 234 = 4 + 46 * 5 falls right after a whole
  // 1234.
  std::string sum = "1234";
  while (sum.size() < 249) sum += "+1234";
  return sum;
}

}  // namespace

// The literals break after \xF6 and \xFA because a hex escape swallows every hex digit behind it:
// "\xF64" would be one oversized character.
TEST_F(TypedText, SignsFromDocumentsGoInAsTheOperatorsTheyStandFor) {
  // × and − are not in the code page; ÷ and the middle dot are.
  Edit("2" + Keys::Unicode(0xD7) + "3\xF6" + "4" + Keys::Unicode(0x2212) + "1\xFA" + "5");
  EXPECT_EQ(text_, "2*3/4-1*5");
  EXPECT_EQ(Seen(1), "QEL> 2*3/4-1*5");
  EXPECT_EQ(Seen(2), "");
}

TEST_F(TypedText, ARefusedCharacterIsNamedUnderTheLineUntilTheNextKey) {
  struct Case {
    Keys key;
    std::string note;
  };
  const Case cases[] = {
      {"\xFD", "Character \"\xFD\" is not accepted."},  // ²
      {"\xFB", "Character \"\xFB\" is not accepted."},  // √
      {"[", "Character \"[\" is not accepted."},
      {"~", "Character \"~\" is not accepted."},
      {Keys::Unicode(0x2713), "Character U+2713 is not accepted."},
  };
  for (const Case& c : cases) {
    Edit("2+" + c.key);
    EXPECT_EQ(text_, "2+") << c.note;
    EXPECT_EQ(Seen(1), "QEL> 2+") << c.note;
    EXPECT_EQ(Seen(2), c.note);
    // "QEL> 2+" fills seven columns, so the cursor stays in column 8, not on the note's row.
    EXPECT_EQ(seenCursorColumn_, 8) << c.note;
    EXPECT_EQ(seenCursorRow_, 1) << c.note;
    // Enter came next, and took the note away.
    EXPECT_EQ(Row(2), "") << c.note;
  }
  EXPECT_EQ(seenColors_[1], kBrown);
}

TEST_F(TypedText, TypingPastTheLimitSaysSo) {
  Edit(std::string(235, '7'));
  EXPECT_EQ(text_, std::string(234, '7'));
  // Prompt and text make 5 + 234 = 239 characters, which take rows 1 to 3.
  EXPECT_EQ(Seen(4), "The line holds at most 234 characters.");
  EXPECT_EQ(Row(4), "");
}

TEST_F(TypedText, APasteWithinALineGoesInWholeAtTheCursor) {
  // A pasted Tab is a space, as in a piped line.
  Edit("1+4" + Keys::Extended(kLeftKey) + Keys::Pasted("2*3\t+"));
  EXPECT_EQ(text_, "1+2*3 +4");
  EXPECT_EQ(cursorOffset_, -1);
  EXPECT_EQ(Seen(2), "");
}

TEST_F(TypedText, APasteStopsAtTheFirstCharacterTheLineCannotTake) {
  struct Case {
    Keys paste;
    std::string text;
    int noteRow;  // the row under the text
    std::string note;
  };
  // The last case has nothing after the refused character, so its note does not speak of a rest.
  const Case cases[] = {
      {Keys::Pasted(LongSum()), LongSum().substr(0, 234), 4,
       "The line holds at most 234 characters. The rest of the paste is left out."},
      {Keys::Pasted("2\xFD+1\r3\r"), "2", 2,
       "Character \"\xFD\" is not accepted. The rest of the paste is left out."},
      {Keys::Pasted("12\x01"), "12", 2, "Character U+0001 is not accepted."},
  };
  for (const Case& c : cases) {
    seen_.clear();
    Edit(c.paste);
    // The keys ran out before any Enter: no pasted line ran.
    ASSERT_FALSE(seen_.empty()) << c.note;
    EXPECT_EQ(text_, c.text) << c.note;
    EXPECT_EQ(Seen(c.noteRow), c.note);
    // The left-out keys must be consumed too, or they would be read later as typing.
    EXPECT_FALSE(screen_.HasQueuedKeys()) << c.note;
  }
}

TEST(TypedAtThePrompt, LinesWithTheSignsOfDocumentsGiveTheirResults) {
  ScreenModel screen;
  (Keys("12") + Keys::Unicode(0xD7) + "3\r5" + Keys::Unicode(0x2212) + "2\r2" + Keys::Unicode(0xD7) + "3" +
   Keys::Unicode(0x2212) + "1\xF6" + "2\xFA" + "4\r")
      .PushInto(screen);
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(6), "QEL> 12*3");
  EXPECT_EQ(screen.RowText(8), "36");
  EXPECT_EQ(screen.RowText(10), "QEL> 5-2");
  EXPECT_EQ(screen.RowText(12), "3");
  EXPECT_EQ(screen.RowText(14), "QEL> 2*3-1/2*4");
  // A step of the working: 2*3 is 6 and 1/2*4 is 2.
  EXPECT_EQ(screen.RowText(18), "6-2");
  EXPECT_EQ(screen.RowText(19), "4");
}

TEST(PastedAtThePrompt, EachLineRunsInTurnUntilOneCannotBeTaken) {
  ScreenModel screen;
  Keys::Pasted("1+1\r  \r2*3\r5\xFD\r7+7\r").PushInto(screen);
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(6), "QEL> 1+1");
  EXPECT_EQ(screen.RowText(8), "2");
  // The line of spaces is no line to run: 2*3 goes on after its spaces.
  EXPECT_EQ(screen.RowText(10), "QEL>   2*3");
  EXPECT_EQ(screen.RowText(12), "6");
  EXPECT_EQ(screen.RowText(14), "QEL> 5");
  EXPECT_EQ(screen.RowText(15), "Character \"\xFD\" is not accepted. The rest of the paste is left out.");
  // Empty rows show that neither the 5 nor 7+7 was run.
  for (int row = 16; row <= 25; ++row) EXPECT_EQ(screen.RowText(row), "") << row;
}
