/*
 * Exercises the SET command through three kinds of test. Some feed whole sessions to the program
 * with RunPlain and compare all that it printed. Others hand single lines to DispatchCommand with
 * a PlainFixtureConsole in place, so that the stored variables and settings can be looked at
 * afterwards with ValueOf and the text of one line cut out with Dispatched. The last group
 * dispatches onto a ScreenModel to check rows, colours and the cursor. Variables and settings are
 * shared program state, so table tests create a new console and set X again for each case.
 */
#include "commands/set_command.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "commands/dispatcher.h"
#include "output/xml_tree.h"
#include "platform/screen_model.h"
#include "shell/startup.h"
#include "test_support.h"
#include "text/number_token.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

namespace {

// The value of a variable, or NaN when there is none.
Number ValueOf(const std::string& name) {
  const ELEMENT* variable = FindVariable(name);
  // NaN equals no number, itself included, so an EXPECT_EQ on a variable that does not exist fails
  // instead of reading through a null pointer.
  return variable == nullptr ? std::numeric_limits<Number>::quiet_NaN() : TokenValue(variable->value);
}

// What the dispatcher prints for `line` with the variables as they stand.
std::string Dispatched(PlainFixtureConsole& console, const std::string& line) {
  // The console keeps everything printed so far; remembering the length leaves out what the set-up
  // lines of the test printed.
  std::size_t before = console.Output().size();
  DispatchCommand(line);
  return console.Output().substr(before);
}

TEST(SetCommand, ListsTheVariablesInStoredOrder) {
  EXPECT_EQ(RunPlain("SET\n").output, "ANS = 0\nPI = 3.1416\n\n");
  // B is set before A and stays before it, so the order is not alphabetical. PI, set again, keeps
  // its old place.
  EXPECT_EQ(RunPlain("SET B=1\nSET A=2\nSET PI=7\nSET\n").output,
            "1\nVariable B setted.\n\n"
            "2\nVariable A setted.\n\n"
            "7\nVariable PI setted.\n\n"
            "ANS = 0\nPI = 7\nB = 1\nA = 2\n\n");
}

TEST(SetCommand, ListingWithoutVariablesIsOneEmptyLine) {
  // The first two line ends belong to the message and its empty line; the third is the whole
  // listing.
  EXPECT_EQ(RunPlain("SET ALL=\nSET\n").output, "All variables removed.\n\n\n");
}

TEST(SetCommand, DecimalsAndPromptResultsShowInTheListing) {
  // ANS holds the result typed at the prompt, and SET A=2 leaves it alone. The two decimals limit
  // what is shown, 3.14 for PI, but do not pad A to 2.00.
  EXPECT_EQ(RunPlain("DEC 2\n1/3\nSET A=2\nSET\nQUIT\n").output,
            "Current decimals to show are now 2.\n\n"
            "1/3\n0.33\n\n"
            "2\nVariable A setted.\n\n"
            "ANS = 0.33\nPI = 3.14\nA = 2\n\n");
}

TEST(SetCommand, SetShowsTheEvaluationThenTheMessage) {
  EXPECT_EQ(RunPlain("set x = 2 * 3\nSET X\n6\n").output,
            "2*3\n6\nVariable X setted.\n\n"
            "X = 6\n\n"
            "6\n\n");
}

TEST(SetCommand, ResultGoesToTheVariableNotToAns) {
  PlainFixtureConsole console;
  DispatchCommand("SET X=2+3");
  EXPECT_EQ(ValueOf("X"), 5);
  EXPECT_EQ(ValueOf("ANS"), 0);
}

TEST(SetCommand, CompoundOperatorsUseTheVariable) {
  // A sign at the head of the right side merges with + or -: X+=-1 and X-=+1 both evaluate 5-1.
  // After * it stays, as in 5*-2.
  const struct {
    const char* line;
    const char* evaluated;  // the first line of the evaluation, X being 5
    Number value;
  } cases[] = {
      {"SET X+=1", "5+1", 6},  {"SET X+=-1", "5-1", 4},    {"SET X-=+1", "5-1", 4},
      {"SET X-=1", "5-1", 4},  {"SET X*=-2", "5*-2", -10}, {"SET X/=2", "5/2", 2.5},
      {"SET X^=2", "5^2", 25}, {"SET X *= 3", "5*3", 15},
  };
  for (const auto& c : cases) {
    PlainFixtureConsole console;
    DispatchCommand("SET X=5");
    std::string shown = Dispatched(console, c.line);
    // Only the first line and the closing message are compared; the result between them is checked
    // through the stored value.
    EXPECT_TRUE(shown.starts_with(std::string(c.evaluated) + "\n")) << c.line << ": " << shown;
    EXPECT_TRUE(shown.ends_with("Variable X setted.\n\n")) << c.line << ": " << shown;
    EXPECT_EQ(ValueOf("X"), c.value) << c.line;
  }
}

TEST(SetCommand, EmptyExpressionRemovesTheVariable) {
  // Removing Y, which was never set, gets the same answer as removing X. PI can be removed like
  // any other variable, which leaves ANS alone in the listing.
  EXPECT_EQ(RunPlain("SET X=5\nSET X=\nSET X\nSET Y=\nSET PI=\nSET\n").output,
            "5\nVariable X setted.\n\n"
            "Variable X removed.\n\n"
            "Error: Variable \"X\" undefined.\n\n"
            "Variable Y removed.\n\n"
            "Variable PI removed.\n\n"
            "ANS = 0\n\n");
}

TEST(SetCommand, RefusedLinesAnswerWithTheirErrorAndChangeNothing) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"SET Q", "Error: Variable \"Q\" undefined."},
      {"SET a b", "Error: Variable \"A B\" undefined."},
      {"SET =5", "Error: Variable name required."},
      {"SET +=5", "Error: Variable name required."},
      {"SET X1=5", "Error: Invalid variable name."},
      {"SET X_Y=5", "Error: Invalid variable name."},
      {"SET X.=5", "Error: Invalid variable name."},
      {"SET sin=1", "Error: SIN is a reserved word."},
      {"SET LN=1", "Error: LN is a reserved word."},  // the shortest reserved word
      {"SET DERIV=1", "Error: DERIV is a reserved word."},
      {"SET SET=1", "Error: SET is a reserved word."},
      {"SET EXEC=1", "Error: EXEC is a reserved word."},
      {"SET RESULTONLY=1", "Error: RESULTONLY is a reserved word."},
      {"SET explain=1", "Error: EXPLAIN is a reserved word."},
      {"SET X=Y", "Error: Variable \"Y\" undefined.\nError: Cannot set variable."},
      {"SET X=2+", "This is not a valid expression.\nError: Cannot set variable."},
      {"SET X+=", "This is not a valid expression.\nError: Cannot set variable."},
      {"SET X=2**3", "This is not a valid expression.\nError: Cannot set variable."},
  };
  for (const auto& c : cases) {
    PlainFixtureConsole console;
    // X is the witness: several of the lines try to assign to it, and after every refusal it must
    // still be 7.
    DispatchCommand("SET X=7");
    // A message of two lines is followed by one empty line, not by one for each line.
    EXPECT_EQ(Dispatched(console, c.line), std::string(c.message) + "\n\n") << c.line;
    EXPECT_EQ(ValueOf("X"), 7) << c.line;
  }
}

TEST(SetCommand, NamesThatAreNotReservedAreAccepted) {
  // SINE and SETS begin with the reserved SIN and SET, and ALLY with ALL, so a name must be
  // compared whole, not by its beginning. FILE and WRITE are commands and still allowed as names.
  for (const char* name : {"PI", "ANS", "X", "SINE", "SETS", "FILE", "WRITE", "REWRITE", "ALLY"}) {
    PlainFixtureConsole console;
    EXPECT_EQ(Dispatched(console, std::string("SET ") + name + "=3"),
              std::string("3\nVariable ") + name + " setted.\n\n")
        << name;
    EXPECT_EQ(ValueOf(name), 3) << name;
  }
}

TEST(SetCommand, SpacesInsideTheNameAndTheExpressionAreRemoved) {
  PlainFixtureConsole console;
  EXPECT_EQ(Dispatched(console, "SET A B = 1 + 1"), "1+1\n2\nVariable AB setted.\n\n");
}

TEST(SetCommand, EvaluationErrorIsFollowedByCannotSet) {
  PlainFixtureConsole console;
  DispatchCommand("SET X=7");
  // The division fails only after the parentheses are worked out, so the steps are already printed
  // when the error comes. An undefined variable or a malformed expression is refused before any
  // step shows.
  EXPECT_EQ(Dispatched(console, "SET X=1/(2-2)"),
            "1/(2-2)\n1/0\nError: Division by zero.\nError: Cannot set variable.\n\n");
  EXPECT_EQ(ValueOf("X"), 7);
}

TEST(SetCommand, UnaryPlusAndLeadingZerosStayInTheEvaluatedText) {
  PlainFixtureConsole console;
  EXPECT_TRUE(Dispatched(console, "SET X=+007").starts_with("+007\n"));
}

TEST(SetCommand, AllSetsEveryVariableSilently) {
  EXPECT_EQ(RunPlain("SET ALL=0\nSET\n").output, "All variables setted.\n\nANS = 0\nPI = 0\n\n");
}

TEST(SetCommand, AllRemovesEveryVariable) {
  // With no variables left, both the plain and the compound assignment to ALL answer with the
  // error, and neither creates a variable.
  EXPECT_EQ(RunPlain("SET ALL=\nSET ALL=1\nSET ALL+=1\nSET\n").output,
            "All variables removed.\n\n"
            "Error: No variables defined.\n\n"
            "Error: No variables defined.\n\n"
            "\n");
}

TEST(SetCommand, AllStandsForEachVariablesOwnName) {
  PlainFixtureConsole console;
  // ANS and PI go first, so that only A and BALL are left to be changed.
  DispatchCommand("SET ALL=");
  DispatchCommand("SET A=1");
  DispatchCommand("SET BALL=2");
  // For A the expression becomes A*10, for BALL it becomes BALL*10. BALL itself contains ALL, so
  // putting the name in must not lead to a second replacement inside it.
  EXPECT_EQ(Dispatched(console, "SET ALL=ALL*10"), "All variables setted.\n\n");
  EXPECT_EQ(ValueOf("A"), 10);
  EXPECT_EQ(ValueOf("BALL"), 20);
  EXPECT_EQ(Dispatched(console, "SET ALL-=+1"), "All variables setted.\n\n");
  EXPECT_EQ(ValueOf("A"), 9);
  EXPECT_EQ(ValueOf("BALL"), 19);
  EXPECT_FALSE(settings.quiet);
}

TEST(SetCommand, AllStopsAtTheFirstFailure) {
  // Variables are handled in stored order: A becomes 1/2 and keeps it, Z fails as 1/0, and C is
  // not reached and stays 4. Nothing done before the failure is undone.
  EXPECT_EQ(RunPlain("SET ALL=\nSET A=2\nSET Z=0\nSET C=4\nSET ALL=1/ALL\nSET\n").output,
            "All variables removed.\n\n"
            "2\nVariable A setted.\n\n"
            "0\nVariable Z setted.\n\n"
            "4\nVariable C setted.\n\n"
            "Error: Division by zero.\nError: Cannot set variable.\n\n"
            "A = 0.5\nZ = 0\nC = 4\n\n");
}

TEST(SetCommand, AllGivesQuietBackAsItWas) {
  PlainFixtureConsole console;
  // The two halves cover a success with quiet already on and a failure with quiet off; a failure
  // must not leave the console silent.
  settings.quiet = true;
  DispatchCommand("SET ALL=1");
  EXPECT_TRUE(settings.quiet);
  settings.quiet = false;
  DispatchCommand("SET ALL=1/0");
  EXPECT_FALSE(settings.quiet);
}

TEST(SetCommand, QuietSuppressesListingShowingAndMessagesButNotErrors) {
  PlainFixtureConsole console;
  settings.quiet = true;
  for (const char* line : {"SET", "SET PI", "SET Q", "SET X=2*3", "SET 1=2"}) DispatchCommand(line);
  // Under quiet the errors also lose the empty line that otherwise follows them. SET X=2*3 prints
  // nothing but still takes effect.
  EXPECT_EQ(console.Output(), "Error: Variable \"Q\" undefined.\nError: Invalid variable name.\n");
  EXPECT_EQ(ValueOf("X"), 6);
}

TEST(SetCommand, ExtendedSyntaxAppliesToTheExpression) {
  PlainFixtureConsole console;
  // Without EXT ON the same 2**3 is refused as not a valid expression. Here it gives 8, and X++
  // then makes 9 of it.
  DispatchCommand("EXT ON");
  DispatchCommand("SET X=2**3");
  EXPECT_EQ(ValueOf("X"), 8);
  DispatchCommand("SET X=X++");
  EXPECT_EQ(ValueOf("X"), 9);
}

// The page's paragraphs as their texts: a formula's is its alternative
// text, so that the page reads as the plain file does.
std::vector<std::string> PageTexts(const std::string& page) {
  XmlNode root;
  std::string error;
  EXPECT_TRUE(ReadXml(page, root, error)) << error;
  std::vector<const XmlNode*> paragraphs;
  FindElements(root, "p", paragraphs);
  std::vector<std::string> texts;
  for (const XmlNode* paragraph : paragraphs) {
    std::vector<const XmlNode*> formulas;
    FindElements(*paragraph, "math", formulas);
    std::string text;
    for (const XmlNode* formula : formulas) {
      for (const auto& [name, value] : formula->attributes) text += name == "alttext" ? value : "";
    }
    // A paragraph without a formula adds an empty text, so a stray one shows up as a difference in
    // the comparison.
    texts.push_back(text);
  }
  return texts;
}

// The output file gets the assignment, with the steps of its value, not the
// value's expression alone; SET ALL records each variable's.
TEST(SetCommand, TheOutputFileRecordsTheAssignmentWithItsSteps) {
  TempDirectory directory;
  const std::string lines = "WRITE ON\nSET R=2\nSET A=R*3+1\nSET R-=+1\nSET R=\nSET ALL=ANS\n";
  // The set-up lines come before WRITE ON and so are not recorded. They leave ANS as the only
  // variable, with the value 5.
  RunPlain("SET ALL=\nSET ANS=5\n" + lines);
  // Each record shows values in place of names: R*3+1 is written as 2*3+1. Removing R writes
  // nothing, and SET ALL then reaches only ANS and A.
  EXPECT_EQ(directory.Read("OUTPUT.TXT"),
            "----------------------\r\nR = 2\r\n"
            "----------------------\r\nA = 2*3+1\r\n6+1\r\n7\r\n"
            "----------------------\r\nR = 2-1\r\n1\r\n"
            "----------------------\r\nANS = 5\r\n"
            "----------------------\r\nA = 5\r\n");
  RunPlain("FILE XML page.xhtml\nSET ALL=\nSET ANS=5\n" + lines);
  const std::string page = directory.Read("page.xhtml");
  EXPECT_EQ(PageTexts(page),
            (std::vector<std::string>{"R = 2", "A = 2*3+1", "6+1", "7", "R = 2-1", "1", "ANS = 5", "A = 5"}));
  // The name, the equals sign and the first number are separate MathML elements, not one run of
  // text.
  EXPECT_NE(page.find("<mi>A</mi>\r\n<mo>=</mo>\r\n<mn>2</mn>"), std::string::npos) << page;
}

// The listing and the messages in their colours, and the two lines of a
// combined error as one message.
class SetCommandScreen : public ::testing::Test {
 protected:
  SetCommandScreen() {
    SetConsole(&screen_);
    ResetProgramState();
  }
  // The console pointer is cleared before the member screen_ is destroyed, so it does not point at
  // a dead object between tests.
  ~SetCommandScreen() override { SetConsole(nullptr); }

  ScreenModel screen_;
};

TEST_F(SetCommandScreen, ListingColoursNameSeparatorAndValue) {
  DispatchCommand("SET");
  EXPECT_EQ(screen_.RowText(1), "ANS = 0");
  EXPECT_EQ(screen_.RowText(2), "PI = 3.1416");
  // Cell takes the column first, then the row, both counted from 1. In "ANS = 0" the name fills
  // columns 1 to 3, the separator with its spaces 4 to 6, and the value starts at 7; in the PI row
  // it starts at 6.
  EXPECT_EQ(screen_.Cell(1, 1).color, kLightGrey);  // A
  EXPECT_EQ(screen_.Cell(4, 1).color, kBrown);      // the space before "="
  EXPECT_EQ(screen_.Cell(5, 1).color, kBrown);      // =
  EXPECT_EQ(screen_.Cell(7, 1).color, kLightGrey);  // 0
  EXPECT_EQ(screen_.Cell(1, 2).color, kLightGrey);  // P
  EXPECT_EQ(screen_.Cell(6, 2).color, kLightGrey);  // 3
  EXPECT_EQ(screen_.RowText(3), "");
  EXPECT_EQ(screen_.CursorScreenRow(), 4);
}

TEST_F(SetCommandScreen, CombinedErrorIsTwoLinesInTheErrorColour) {
  DispatchCommand("SET X=Y");
  EXPECT_EQ(screen_.RowText(1), "Error: Variable \"Y\" undefined.");
  EXPECT_EQ(screen_.RowText(2), "Error: Cannot set variable.");
  EXPECT_EQ(screen_.Cell(1, 1).color, kMagenta);
  EXPECT_EQ(screen_.Cell(1, 2).color, kMagenta);
  EXPECT_EQ(screen_.RowText(3), "");
  // Two error lines and one empty line leave the cursor at the start of row 4.
  EXPECT_EQ(screen_.CursorScreenRow(), 4);
  EXPECT_EQ(screen_.CursorScreenColumn(), 1);
}

TEST_F(SetCommandScreen, ConfirmationInTheMessageColour) {
  DispatchCommand("SET X=");
  EXPECT_EQ(screen_.RowText(1), "Variable X removed.");
  EXPECT_EQ(screen_.Cell(1, 1).color, kBrown);
}

}  // namespace
