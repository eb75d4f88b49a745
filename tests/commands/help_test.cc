/*
 * Checks the help lists in two settings: as plain text from a pipe, where they come out whole, and
 * on a ScreenModel, where colours, rows and the pause for a key count. The plain tests compare
 * against the texts below or look for key phrases in the output. The HelpScreen fixture installs
 * its screen as the console and calls ShowHelp directly, with keys queued beforehand or supplied
 * by a callback during the pause. The HelpAtThePrompt tests type the command on a screen of 24
 * rows instead, so that the prompt's own rows take part in the count.
 */
#include "commands/help.h"

#include <gtest/gtest.h>

#include "commands/dispatcher.h"
#include "platform/keys.h"
#include "platform/screen_model.h"
#include "shell/startup.h"
#include "test_support.h"
#include "vars/settings.h"

namespace {

// The whole output of HELP, compared byte for byte, with the space after the header's colon and
// the closing empty line. A command added here also shifts the rows counted in CommandListColours.
const char kCommandList[] =
    "List of the commands: \n"
    "CLS                           - Clear the screen.\n"
    "COLOR [ON | OFF]              - Enable / Disable expression colors.\n"
    "DEC [Number]                  - Set decimals to show.\n"
    "DELAY [ON | OFF | Number]     - Enable / Disable / Set delay.\n"
    "EXEC Filename                 - Execute a QEL MAth Script.\n"
    "EXIT                          - Exit the program.\n"
    "EXPLAIN [ON | OFF]            - Enable / Disable the reason of every step.\n"
    "EXT [ON | OFF]                - Enable / Disable extended sintax.\n"
    "FILE [[XML] Filename]         - View / Change current output file name.\n"
    "HELP [FUNCTIONS]              - Show this screen / all the supported functions.\n"
    "HELP FIRST | KEYS             - Show the first steps / the keys of the editor.\n"
    "QUIT                          - Exit the program.\n"
    "REWRITE                       - Rewrite current output file.\n"
    "RESULTONLY [ON | OFF]         - Enable / Disable result only mode.\n"
    "SET [Variable[=Expression]]   - Set / Show variables.\n"
    "WRITE [ON | OFF]              - Enable / Disable output to file.\n"
    "WRITE Expression              - Calculate expression and append output to file.\n"
    "\n";

// The header and the eighteen functions that the window shows before it pauses. The split comes
// right after INT, the line that the screen tests look for above the pause.
const char kFunctionsBeforePause[] =
    "List of all the supported functions: \n"
    "ABS(x)                    - Returns the absolute value of the argument.\n"
    "ACOS(x)                   - Returns the arc-cosine of the argument.\n"
    "ACOT(x)                   - Returns the arc-cotangent of the argument.\n"
    "ACSC(x)                   - Returns the arc-cosecant of the argument.\n"
    "ASEC(x)                   - Returns the arc-secant of the argument.\n"
    "ASIN(x)                   - Returns the arc-sine of the argument.\n"
    "ATAN(x)                   - Returns the arc-tangent of the argument.\n"
    "COMBR(n,k)                - Calculates combinations with ripetition.\n"
    "COMB(n,k)                 - Calculates simple combinations.\n"
    "COS(x)                    - Returns the cosine of the argument.\n"
    "COT(x)                    - Returns the cotangent of the argument.\n"
    "CSC(x)                    - Returns the cosecant of the argument.\n"
    "DEG(x)                    - Converts radians to degrees.\n"
    "EXP(x)                    - Returns the exponential of the argument.\n"
    "DERIV(\"function\",x[,n])   - Calculates the derivate of a function in x.\n"
    "DISPR(n,k)                - Calculates dispositions with ripetition.\n"
    "DISP(n,k)                 - Calculates simple dispositions.\n"
    "INT(\"function\",xi,xs[,n]) - Calculates the definite integral of a function.\n";

// The other thirteen functions and the closing empty line. Output to a pipe has no pause, so there
// this part follows the first directly.
const char kFunctionsAfterPause[] =
    "LN(x)                     - Returns the natural logarithm of the argument.\n"
    "LOG(x)                    - Returns the natural decimal of the argument.\n"
    "MEAN(x1,x2, ... xn)       - Returns the arithmetic mean of the arguments.\n"
    "PERM(j1,j2, ... jn)       - Calculates permutations.\n"
    "RAD(x)                    - Converts degrees to radians.\n"
    "RND(x)                    - Returns a random integer within the range [ 0, X [.\n"
    "ROUND(x)                  - Rounds the argument to an integer value.\n"
    "SEC(x)                    - Returns the secant of the argument.\n"
    "SIN(x)                    - Returns the sine of the argument.\n"
    "SQRT(x)                   - Returns the square root of the argument.\n"
    "TAN(x)                    - Returns the tangent of the argument.\n"
    "TRUNC(x)                  - Returns the integer part of the argument.\n"
    "VAL(\"function\",x)         - Calculates the value of a function in x.\n"
    "\n";

// An argument has to match as a whole to pick another list, so HELP FUNCTION and HELP FUNCTIONS X
// fall back to the commands.
TEST(Help, CommandListForEveryOtherArgument) {
  for (const char* line :
       {"HELP", "help", "  Help  ", "HELP ME", "HELPME", "HELP FUNCTION", "HELP FUNCTIONS X", "HELPX=2"}) {
    EXPECT_EQ(RunPlain(std::string(line) + "\n").output, kCommandList) << line;
  }
}

TEST(Help, FunctionListForTheArgumentFunctions) {
  // A pipe has no window to page through: the list comes out whole and no
  // input is taken for the pause.
  for (const char* line : {"HELP FUNCTIONS", "help functions", "HELP    Functions", "HELPFUNCTIONS"}) {
    // HELPFUNCTIONS works without a space, because what follows the four letters of HELP is taken
    // as the argument.
    EXPECT_EQ(RunPlain(std::string(line) + "\nDEC\n").output,
              std::string(kFunctionsBeforePause) + kFunctionsAfterPause + "Current decimals to show: 4.\n\n")
        << line;
  }
}

TEST(Help, ListsArePrintedWhileQuiet) {
  PlainFixtureConsole console;
  settings.quiet = true;
  EXPECT_EQ(DispatchCommand("HELP"), CommandResult::Handled);
  EXPECT_EQ(console.Output(), kCommandList);
}

// The help screens on the screen, with the window of the running program.
class HelpScreen : public ::testing::Test {
 protected:
  HelpScreen() {
    SetConsole(&screen_);
    ResetProgramState();
    // Window rows 1 to 20 are screen rows 6 to 25, which is why Row and RowColor add 5.
    screen_.SetWindow(1, 6, 80, 25);
  }
  // Takes the console pointer back while screen_ still exists, since members are destroyed only
  // after this body has run.
  ~HelpScreen() override { SetConsole(nullptr); }

  // Row `row` of the window.
  std::string Row(int row) const { return screen_.RowText(row + 5); }
  // The colour of column 1 stands for the whole row.
  int RowColor(int row) const { return screen_.Cell(1, row + 5).color; }

  ScreenModel screen_;
};

TEST_F(HelpScreen, CommandListColours) {
  ShowHelp("");
  // RowText leaves trailing blanks out, so the space after the colon in column 21 can only be
  // checked through its cell, number 22.
  EXPECT_EQ(Row(1), "List of the commands:");
  EXPECT_EQ(RowColor(1), kBrown);
  EXPECT_EQ(screen_.Cell(22, 6).color, kBrown);  // the header's trailing space
  EXPECT_EQ(Row(2), "CLS                           - Clear the screen.");
  EXPECT_EQ(RowColor(2), kLightGrey);
  // Seventeen commands fill window rows 2 to 18, so this is the last of them.
  EXPECT_EQ(RowColor(18), kLightGrey);
  EXPECT_EQ(Row(19), "");
  // Header, commands and empty line take 19 rows, which puts the cursor on window row 20, screen
  // row 25.
  EXPECT_EQ(screen_.CursorScreenRow(), 6 + 19);
}

// At 80x24 the window has 19 rows: the key list, its header included, stays
// in view with the prompt's three rows under it.
TEST(HelpAtThePrompt, TheKeyListFitsTheSmallestWindow) {
  ScreenModel screen(24);
  screen.PushKeys("HELP KEYS\r");
  RunOnScreen(screen);
  // The header stands on the window's first row, so the line that asked for the list has already
  // scrolled out. The prompt takes rows 22 to 24.
  EXPECT_EQ(screen.RowText(6), "List of the editing keys:");
  EXPECT_EQ(screen.RowText(22), "QEL>");
}

// The first steps too, under the line that asked for them; no line wraps.
TEST(HelpAtThePrompt, TheFirstStepsFitTheSmallestWindow) {
  ScreenModel screen(24);
  screen.PushKeys("help first\r");
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(6), "QEL> help first");
  EXPECT_EQ(screen.RowText(7), "First steps:");
  EXPECT_EQ(screen.Cell(1, 7).color, kBrown);
  EXPECT_EQ(screen.Cell(1, 8).color, kLightGrey);
  // QUIT is the last step. One more line on the page would scroll the typed command out of row 6.
  EXPECT_EQ(screen.RowText(20), "QUIT                          - Exit the program.");
  EXPECT_EQ(screen.RowText(22), "QEL>");
  // A line that wrapped would fill its row to column 80, so a shorter text shows that it did not.
  for (int row = 8; row <= 20; ++row) EXPECT_LT(screen.RowText(row).size(), 80u) << row;
}

// What the page shows to type works as it says.
TEST(Help, FirstStepsNameWhatANewUserNeeds) {
  const std::string page = RunPlain("HELP FIRST\n").output;
  for (const char* topic : {"SET A=5", "SQRT(16)", "SIN(30\u00B0)", "radians", "Compose o o", "DEC 2",
                            "FILE ", "WRITE ON", "QUIT"})
    EXPECT_NE(page.find(topic), std::string::npos) << topic;
  // These lines are written out here, not taken from the page: an example added to the page is
  // tried only when it is added here too.
  const PlainRun examples =
      RunPlain("2(3+4)\nANS*2\nSET A=5\nSQRT(16)\nMEAN(1,2,3)\nSIN(30\u00B0)\nSIN(RAD(30))\n2^3\n1.5*10^3\n");
  // Leaving out the first letter finds the word with a capital or a small one.
  EXPECT_EQ(examples.output.find("rror"), std::string::npos) << examples.output;
  EXPECT_EQ(examples.output.find("not a valid"), std::string::npos) << examples.output;
  EXPECT_EQ(examples.aside, "");
}

TEST(Help, KeyListForTheArgumentKeys) {
  std::string keys = RunPlain("help keys\n").output;
  EXPECT_TRUE(
      keys.starts_with("List of the editing keys: \nLeft, Right, Home, End        - Move the cursor.\n"))
      << keys;
  // Only the start, the end and these names are checked, so the wording of the other lines can
  // change freely.
  for (const char* key :
       {"Ctrl+A", "Ctrl+K", "Ctrl+W", "Ctrl+Y", "Alt+B", "Ctrl+Left", "Tab", "Ctrl+R", "Ctrl+L"})
    EXPECT_NE(keys.find(key), std::string::npos) << key;
  EXPECT_TRUE(keys.ends_with(".\n\n"));
}

TEST_F(HelpScreen, FunctionListPausesAfterTheEighteenthLine) {
  bool pausedAtTheRightLine = false;
  // Runs while ShowHelp waits for a key, the one moment when the pause line can be seen. It must
  // push a key, or the wait would have nothing to end it.
  screen_.SetKeySource([&](ScreenModel& screen) {
    // The header and eighteen lines fill rows 1 to 19; the pause is on row 20.
    pausedAtTheRightLine = screen.RowText(24).starts_with("INT(") &&
                           screen.RowText(25) == "- Press a key to continue -" &&
                           screen.Cell(1, 25).color == kBrown && screen.Cell(27, 25).color == kBrown;
    screen.PushKey(' ');
  });
  ShowHelp("FUNCTIONS");
  // The flag starts as false, so this also fails when the list never paused.
  EXPECT_TRUE(pausedAtTheRightLine);
  // The list goes on in the pause line's place and scrolls the window.
  EXPECT_TRUE(screen_.RowText(10).starts_with("INT(")) << screen_.RowText(10);
  // LN takes the place of the pause line on row 25. Twelve more functions, the empty line and the
  // cursor's row then scroll it up by 14, to row 11; VAL ends on 23 and the cursor on 25.
  EXPECT_TRUE(screen_.RowText(11).starts_with("LN(")) << screen_.RowText(11);
  EXPECT_EQ(screen_.Cell(1, 11).color, kLightGrey);
  EXPECT_TRUE(screen_.RowText(23).starts_with("VAL(")) << screen_.RowText(23);
  EXPECT_EQ(screen_.RowText(24), "");
  EXPECT_EQ(screen_.CursorScreenRow(), 25);
  // The pause took the one key it was given.
  EXPECT_FALSE(screen_.HasQueuedKeys());
}

TEST_F(HelpScreen, PauseLineIsDeletedWhereverTheListStarts) {
  // Starting on window row 2, the eighteenth function lands on row 20, the last one, so the pause
  // line itself scrolls the window. A row remembered from before that scroll would be off by one.
  screen_.GotoXY(1, 2);
  screen_.PushKey('x');
  ShowHelp("FUNCTIONS");
  // Header on row 2, eighteen lines on rows 3 to 20, then the pause line,
  // which the rest of the list replaces as it scrolls up.
  for (int row = 1; row <= 25; ++row) {
    // The whole screen is searched, since a pause line left behind could have scrolled to another
    // row.
    EXPECT_EQ(screen_.RowText(row).find("Press a key"), std::string::npos) << row;
  }
  EXPECT_TRUE(screen_.RowText(23).starts_with("VAL(")) << screen_.RowText(23);
}

TEST_F(HelpScreen, ExtendedKeyIsReadWhole) {
  screen_.PushExtendedKey(kF1Key);
  screen_.PushKey('a');
  ShowHelp("FUNCTIONS");
  // If the pause took only part of F1, the rest would come out here in place of the letter; if it
  // took too much, the queue would be empty.
  ASSERT_TRUE(screen_.HasQueuedKeys());
  EXPECT_EQ(screen_.ReadKey(), 'a');
}

}  // namespace
