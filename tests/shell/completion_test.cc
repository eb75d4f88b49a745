#include "shell/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prompt_edit_fixture.h"
#include "vars/variable_store.h"

namespace {

class Completion : public PromptEdit {};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(Completion, CandidatesAreFunctionsCommandWordsAndVariables) {
  SetVariable("FILE", "1");  // a variable may share its name with a command word
  struct Case {
    std::string prefix;
    bool startsTheLine;
    Names names;
  };
  const Case cases[] = {
      {"sq", true, {"SQRT("}},
      {"CO", true, {"COLOR", "COMB(", "COMBR(", "COS(", "COT("}},
      {"CO", false, {"COMB(", "COMBR(", "COS(", "COT("}},
      {"p", false, {"PERM(", "PI"}},
      {"FI", true, {"FILE"}},
      {"exp", true, {"EXP(", "EXPLAIN"}},
      {"X", true, {}},  // X is set by VAL, DERIV and INT only
  };
  for (const Case& c : cases) EXPECT_EQ(NameCompletions(c.prefix, c.startsTheLine), c.names) << c.prefix;
}

TEST_F(Completion, TabCompletesTheCommonPartThenListsTheCandidates) {
  struct Case {
    KeyInput keys;
    std::string text;
    std::string note;
  };
  const Case cases[] = {
      {"sq\t", "sqrt(", ""},
      {"2*SQ\t", "2*SQRT(", ""},
      {"com\t", "comb", ""},
      {"com\t\t", "comb", "COMB(  COMBR("},
      {"CO\t\t", "CO", "COLOR  COMB(  COMBR(  COS(  COT("},
      {"2*CO\t\t", "2*CO", "COMB(  COMBR(  COS(  COT("},
      {"CO\tx\b\t", "CO", ""},  // not two Tabs in a row
      {"PI\t\t", "PI", ""},
      {"2\t\t", "2", ""},
      {"SQ" + KeyInput::Extended(kHomeKey) + "\t\t", "SQ", ""},
  };
  for (const Case& c : cases) {
    Edit(c.keys);
    EXPECT_EQ(text_, c.text);
    EXPECT_EQ(Seen(2), c.note) << c.text;
  }
}

TEST_F(Completion, AListTooLongForItsRowEndsInDots) {
  for (char c = 'A'; c <= 'Z'; ++c) SetVariable(std::string("Q") + c + c, "1");
  Edit("Q\t\t");
  EXPECT_EQ(text_, "Q");
  EXPECT_TRUE(Seen(2).starts_with("QAA  QBB  QCC")) << Seen(2);
  EXPECT_TRUE(Seen(2).ends_with(" ...")) << Seen(2);
  EXPECT_LE(Seen(2).size(), 79u);
}

// With a first name two letters longer, the names and the dots take the
// row's 79 columns to the last.
TEST_F(Completion, AListFillsItsRowToTheLastColumn) {
  SetVariable("QAAAA", "1");
  for (char c = 'B'; c <= 'Z'; ++c) SetVariable(std::string("Q") + c + c, "1");
  Edit("Q\t\t");
  EXPECT_TRUE(Seen(2).ends_with("  QOO ...")) << Seen(2);
  EXPECT_EQ(Seen(2).size(), 79u) << Seen(2);
}
