#include "output/hints.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen_model.h"
#include "test_support.h"

namespace {

struct HintCase {
  const char* before;  // lines typed first
  const char* typed;
  const char* hint;   // the line written aside; empty for none
  const char* meant;  // what the hint says to type, which must run without an error
};

// Each mistake of a new user, once or twice, and lines that show none.
const HintCase kHintCases[] = {
    {"", "a=5", "Hint: to set a variable, type SET A=5.", "SET A=5"},
    {"", "sin 30", "Hint: a function's argument goes in parentheses: type SIN(30).", "SIN(30)"},
    {"", "SQRT 16", "Hint: a function's argument goes in parentheses: type SQRT(16).", "SQRT(16)"},
    {"", "1e3", "Hint: powers of ten are written with ^: type 1*10^3.", "1*10^3"},
    {"", "2**3", "Hint: powers are written with ^: type 2^3, or EXT ON for **.", "2^3"},
    {"", "7 mod 3", "Hint: there is no MOD; the remainder of 7/3 is 7-3*TRUNC(7/3).", "7-3*TRUNC(7/3)"},
    {"", "3,5+1", "Hint: decimals take a point, not a comma: type 3.5+1.", "3.5+1"},
    {"", "SIN(30)", "Hint: angles are in radians; for degrees type SIN(30\u00B0) (HELP FIRST).",
     "SIN(30\u00B0)"},
    // The same mistakes in other forms.
    {"", "7 div 2", "Hint: there is no DIV; the integer part of 7/3 is TRUNC(7/3).", "TRUNC(7/3)"},
    {"", "arccos(0.5)", "Hint: the arc functions are ASIN, ACOS, ATAN...: type ACOS(0.5).", "ACOS(0.5)"},
    {"", "sqrt  pi", "Hint: a function's argument goes in parentheses: type SQRT(PI).", "SQRT(PI)"},
    {"", "ln2", "Hint: a function's argument goes in parentheses: type LN(2).", "LN(2)"},
    {"", "cos 60\u00B0", "Hint: a function's argument goes in parentheses: type COS(60\u00B0).",
     "COS(60\u00B0)"},
    {"", "1.5E-7", "Hint: powers of ten are written with ^: type 1.5*10^-7.", "1.5*10^-7"},
    {"SET X=1\n", "x += 1", "Hint: to set a variable, type SET X += 1.", "SET X += 1"},
    {"SET A=1\n", "a=2", "Hint: to set a variable, type SET A=2.", "SET A=2"},
    {"", "(2,5)*2", "Hint: decimals take a point, not a comma: type (2.5)*2.", "(2.5)*2"},
    {"", "cos(90)+tan(45)",
     "Hint: angles are in radians; for degrees type COS(90\u00B0)+TAN(45\u00B0) (HELP FIRST).",
     "COS(90\u00B0)+TAN(45\u00B0)"},
    // Every known mistake of the line is mended; the text is the first's.
    {"", "r = sin 30 + 1,5", "Hint: to set a variable, type SET R = SIN(30) + 1.5.", "SET R = SIN(30) + 1.5"},
    // The first and the last angle taken for degrees.
    {"", "tan(15)", "Hint: angles are in radians; for degrees type TAN(15\u00B0) (HELP FIRST).",
     "TAN(15\u00B0)"},
    {"", "cos(360)", "Hint: angles are in radians; for degrees type COS(360\u00B0) (HELP FIRST).",
     "COS(360\u00B0)"},
    // A line as meant fits the row to its last column; a longer one gives
    // way to the row's example.
    {"", "a=123456789012345678901234567890123456789012",
     "Hint: to set a variable, type SET A=123456789012345678901234567890123456789012.",
     "SET A=123456789012345678901234567890123456789012"},
    {"", "a=1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20", "Hint: to set a variable, type SET A=5.",
     "SET A=5"},
    // No mistake that a hint knows, most of them after an error.
    {"", "2+3", "", ""},
    {"", "SIN(30\u00B0)", "", ""},
    {"", "SIN(PI/6)+COS(1)+TAN(0.5)", "", ""},
    {"", "SIN(30.5)+SIN(10)+SIN(375)+ASIN(0.5)", "", ""},
    // A comma after a decimal part is no decimal comma.
    {"", "1.5,25", "", ""},
    {"", "MEAN(3,5)+piCOMB(10,2)", "", ""},  // PICOMB is undefined
    {"", "x", "", ""},
    {"", "foo+1", "", ""},
    {"", "y+=1", "", ""},  // no Y to add to: SET Y+=1 would fail as well
    {"", "int 3.7", "", ""},
    {"EXT ON\n", "2**3+(", "", ""},
    {"SET E=2\n", "1e3+(", "", ""},
    {"SET MOD=2\n", "7 mod (3", "", ""},
};

std::string AsideLine(const char* hint) { return *hint == '\0' ? "" : std::string(hint) + "\n"; }

TEST(Hints, EachMistakeGetsItsHint) {
  for (const HintCase& c : kHintCases) {
    const std::string before = c.before;
    const PlainRun setUp = RunPlain(before);
    const PlainRun run = RunPlain(before + c.typed + "\n");
    EXPECT_EQ(run.aside, AsideLine(c.hint)) << c.typed;
    // Standard output is what it was without hints: the message or the result.
    EXPECT_EQ(run.output.find("Hint"), std::string::npos) << c.typed;
    EXPECT_TRUE(run.output.starts_with(setUp.output)) << c.typed;
    if (*c.meant == '\0') continue;
    // SIN(30), as meant for SIN 30, may get the hint on degrees next.
    const PlainRun meant = RunPlain(before + c.meant + "\n");
    EXPECT_EQ(meant.output.find("rror"), std::string::npos) << c.meant << ": " << meant.output;
    EXPECT_EQ(meant.output.find("not a valid"), std::string::npos) << c.meant << ": " << meant.output;
  }
}

TEST(Hints, EveryHintFitsARow) {
  for (const HintCase& c : kHintCases) {
    EXPECT_LE(std::string(c.hint).size(), kHintColumns) << c.typed;
  }
  const std::string longName(200, 'A');
  EXPECT_EQ(HintFor(longName + "=5", PipelineOutcome::kRefused), "Hint: to set a variable, type SET A=5.");
}

// The messages stay word for word; the hints go to standard error alone.
TEST(Hints, PipedOutputKeepsTheMessages) {
  const PlainRun run = RunPlain("a=5\n3,5+1\nSIN(30)\n");
  EXPECT_EQ(run.output,
            "Error: Variable \"A\" undefined.\n\n"
            "3,5+1\n3,6\nThis is not a valid expression.\n\n"
            "SIN(30)\n-0.988\n\n");
  EXPECT_EQ(run.aside,
            "Hint: to set a variable, type SET A=5.\n"
            "Hint: decimals take a point, not a comma: type 3.5+1.\n"
            "Hint: angles are in radians; for degrees type SIN(30\u00B0) (HELP FIRST).\n");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Hints, NoneInScriptsNorInTheOutputFile) {
  TempDirectory directory;
  directory.Write("first.qel", "a=5\nsin 30\n2**3\n");
  const PlainRun fromPrompt = RunPlain("EXEC first.qel\n");
  const PlainRun fromCommandLine = RunPlain("", "first.qel");
  EXPECT_EQ(fromPrompt.aside, "");
  EXPECT_EQ(fromCommandLine.aside, "");
  EXPECT_NE(fromPrompt.output.find("undefined"), std::string::npos) << fromPrompt.output;

  const PlainRun written = RunPlain("WRITE ON\n3,5+1\n");
  EXPECT_NE(written.aside, "");
  const std::string file = directory.Read("OUTPUT.TXT");
  EXPECT_NE(file.find("This is not a valid expression."), std::string::npos) << file;
  EXPECT_EQ(file.find("Hint"), std::string::npos) << file;
}

// At the prompt the hint stands on the row under the message, in the
// message colour, and the empty row and the prompt follow.
TEST(Hints, FollowTheMessageAtThePrompt) {
  ScreenModel screen;
  screen.PushKeys("a=5\r1+1\r");
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(6), "QEL> a=5");
  EXPECT_EQ(screen.RowText(7), "Error: Variable \"A\" undefined.");
  EXPECT_EQ(screen.Cell(1, 7).color, kMagenta);
  EXPECT_EQ(screen.RowText(8), "Hint: to set a variable, type SET A=5.");
  EXPECT_EQ(screen.Cell(1, 8).color, kBrown);
  EXPECT_EQ(screen.RowText(9), "");
  EXPECT_EQ(screen.RowText(10), "QEL> 1+1");
  EXPECT_EQ(screen.RowText(11), "1+1");
  EXPECT_EQ(screen.RowText(12), "2");
  EXPECT_EQ(screen.RowText(13), "");
}

}  // namespace
