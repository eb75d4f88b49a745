/*
 * Checks that a note asked for before an edit appears under the text during that edit and is gone
 * after Enter.
 */
#include "shell/line_note.h"

#include <gtest/gtest.h>

#include <string>

#include "prompt_edit_fixture.h"

namespace {

class LineNote : public PromptEdit {};

}  // namespace

TEST_F(LineNote, ANoteAskedForBetweenEditsComesWithTheNextOne) {
  text_ = "12";
  startColumn_ = 6;
  startRow_ = 1;
  ShowNoteUnderLine("A hint for the line.");
  EditAgain("");
  EXPECT_EQ(Seen(1), "     12");
  EXPECT_EQ(Seen(2), "A hint for the line.");
  EXPECT_EQ(seenColors_[1], kBrown);
  EXPECT_EQ(seenCursorColumn_, 8);
  EXPECT_EQ(Row(2), "");
}

TEST_F(LineNote, ItStandsOnTheRowUnderTheTextAndNeverWraps) {
  text_ = std::string(80, '1');
  startColumn_ = 6;
  startRow_ = 1;
  ShowNoteUnderLine(std::string(100, 'n'));
  EditAgain("");
  // From column 6 the 80 ones take 75 cells and then 5, so the note goes to row 3, cut to 79
  // characters.
  EXPECT_EQ(Seen(2), std::string(5, '1'));
  EXPECT_EQ(Seen(3), std::string(79, 'n'));
  EXPECT_EQ(Seen(4), "");
}
