/*
 * Runs the setting commands and the screen-clearing command through DispatchCommand and checks
 * what they leave behind: the message, the global settings and the cursor. Rows and colours are
 * read from a ScreenModel installed with SetConsole; tests that need only the text use
 * PlainFixtureConsole or RunPlain. Console and settings are global, so the order is to install a
 * console, start from the reset state, dispatch, and then look. A refused argument must print its
 * error and leave the setting as it was.
 */
#include "commands/settings_commands.h"

#include <gtest/gtest.h>

#include "commands/dispatcher.h"
#include "platform/screen_model.h"
#include "shell/startup.h"
#include "test_support.h"
#include "vars/settings.h"

namespace {

// A screen with the program in its start-up state; the window is the whole
// screen, so the first output lands on row 1.
class SettingsCommandScreen : public ::testing::Test {
 protected:
  SettingsCommandScreen() {
    SetConsole(&screen_);
    ResetProgramState();
  }
  // The body runs before screen_ is destroyed, so the global console pointer is cleared while its
  // target still exists.
  ~SettingsCommandScreen() override { SetConsole(nullptr); }

  ScreenModel screen_;
};

struct MessageCase {
  const char* lines;  // run one after the other; the last one is checked
  const char* message;
  int color;
};

// Runs `lines` (separated by "\n") and checks that the last one printed
// exactly `message` in `color` and one empty line after it.
void ExpectMessage(const MessageCase& c) {
  ScreenModel screen;
  SetConsole(&screen);
  ResetProgramState();
  std::string lines = c.lines;
  std::size_t from = 0;
  // For "DELAY 250\nDELAY OFF\nDELAY" the loop runs the first two lines and leaves `from` at 20,
  // where the last DELAY starts. Without a newline the body is skipped and `from` stays 0.
  for (std::size_t end; (end = lines.find('\n', from)) != std::string::npos; from = end + 1) {
    DispatchCommand(lines.substr(from, end - from));
    // Puts the next command's output on row 1 again, where the checks below expect it.
    screen.ClearScreen();
  }
  // EXPECT rather than ASSERT lets a failed case still reach the SetConsole(nullptr) at the end;
  // `screen` is local and must not stay installed.
  EXPECT_EQ(DispatchCommand(lines.substr(from)), CommandResult::Handled) << c.lines;
  EXPECT_EQ(screen.RowText(1), c.message) << c.lines;
  EXPECT_EQ(screen.Cell(1, 1).color, c.color) << c.lines;
  EXPECT_EQ(screen.RowText(2), "") << c.lines;
  EXPECT_EQ(screen.CursorScreenRow(), 3) << c.lines;
  EXPECT_EQ(screen.CursorScreenColumn(), 1) << c.lines;
  SetConsole(nullptr);
}

TEST(SettingsCommands, EveryMessageOfTheTableInItsColour) {
  // Rows with several lines show what the last command makes of earlier state: DELAY ON after
  // DELAY 250 gives 700, not 250. The comparison is exact, so the EXT status (Sintax) and its
  // confirmation (sintax) need separate rows.
  const MessageCase cases[] = {
      {"DEC", "Current decimals to show: 4.", kBrown},
      {"DEC 7", "Current decimals to show are now 7.", kBrown},
      {"DEC 7\nDEC", "Current decimals to show: 7.", kBrown},
      {"DEC X", "Error: Invalid argument for DEC.", kMagenta},
      {"COLOR", "Expression colors are ON.", kBrown},
      {"COLOR OFF\nCOLOR", "Expression colors are OFF.", kBrown},
      {"COLOR ON", "Expression colors are ON.", kBrown},
      {"COLOR OFF", "Expression colors are OFF.", kBrown},
      {"COLOR YES", "Error: Invalid argument for COLOR.", kMagenta},
      {"DELAY", "Delay is OFF (0 ms).", kBrown},
      {"DELAY OFF", "Delay is OFF (0 ms).", kBrown},
      {"DELAY ON", "Delay is ON (700 ms).", kBrown},
      {"DELAY 250", "Delay is ON (250 ms).", kBrown},
      {"DELAY 250\nDELAY", "Delay is ON (250 ms).", kBrown},
      {"DELAY 250\nDELAY 0", "Delay is OFF (0 ms).", kBrown},
      {"DELAY 250\nDELAY ON", "Delay is ON (700 ms).", kBrown},
      {"DELAY 250\nDELAY OFF\nDELAY", "Delay is OFF (0 ms).", kBrown},
      {"DELAY -5", "Error: Invalid argument for DELAY.", kMagenta},
      {"EXPLAIN", "Explanations are OFF.", kBrown},
      {"EXPLAIN ON\nEXPLAIN", "Explanations are ON.", kBrown},
      {"explain on", "Explanations are ON.", kBrown},
      {"EXPLAIN ON\nEXPLAIN OFF", "Explanations are OFF.", kBrown},
      {"EXPLAIN WHY", "Error: Invalid argument for EXPLAIN.", kMagenta},
      {"EXT", "Extended Sintax is OFF.", kBrown},
      {"EXT ON\nEXT", "Extended Sintax is ON.", kBrown},
      {"EXT ON", "Extended sintax is ON.", kBrown},
      {"EXT OFF", "Extended sintax is OFF.", kBrown},
      {"EXT 1", "Error: Invalid argument for EXT.", kMagenta},
      {"RESULTONLY", "Result only mode is OFF.", kMagenta},
      {"RESULTONLY ON\nRESULTONLY", "Result only mode is ON.", kMagenta},
      {"RESULTONLY ON", "Result only mode is ON.", kBrown},
      {"RESULTONLY OFF", "Result only mode is OFF.", kBrown},
      {"RESULTONLY O N", "Error: Invalid argument for RESULTONLY.", kMagenta},
  };
  for (const MessageCase& c : cases) ExpectMessage(c);
}

TEST(SettingsCommands, MessagesInPlainModeEndWithOneEmptyLine) {
  EXPECT_EQ(RunPlain("DEC\nDEC 2\nEXT ON\n").output,
            "Current decimals to show: 4.\n\n"
            "Current decimals to show are now 2.\n\n"
            "Extended sintax is ON.\n\n");
}

TEST(SettingsCommands, SwitchesChangeTheirSetting) {
  PlainFixtureConsole console;
  DispatchCommand("COLOR OFF");
  DispatchCommand("EXT ON");
  DispatchCommand("RESULTONLY ON");
  DispatchCommand("EXPLAIN ON");
  EXPECT_FALSE(settings.exprColors);
  EXPECT_TRUE(settings.extendedSyntax);
  EXPECT_TRUE(settings.resultOnly);
  EXPECT_TRUE(settings.explainSteps);
  // ONN begins with ON, so a prefix match would switch COLOR back on and fail below; the other
  // three are already on, and there a fall back to OFF would show.
  for (const char* refused : {"COLOR", "EXT", "RESULTONLY", "EXPLAIN"}) {
    DispatchCommand(std::string(refused) + " ONN");
  }
  EXPECT_FALSE(settings.exprColors);
  EXPECT_TRUE(settings.extendedSyntax);
  EXPECT_TRUE(settings.resultOnly);
  EXPECT_TRUE(settings.explainSteps);
  ResetSettings();
  EXPECT_FALSE(settings.explainSteps);
}

TEST(SettingsCommands, DecAcceptsEveryNumberForm) {
  // A $ starts a hexadecimal number and a % a binary one: $A is 10, %11 is 3. The sign may stand
  // before the prefix, and $7FFF is the upper limit 32767 again.
  const struct {
    const char* argument;
    int value;
  } cases[] = {{"0", 0},  {"32767", 32767}, {"+3", 3},  {"$A", 10}, {"$a", 10},      {"%11", 3},
               {"-0", 0}, {"-$0", 0},       {"007", 7}, {"\t5", 5}, {"$7FFF", 32767}};
  for (const auto& c : cases) {
    PlainFixtureConsole console;
    DispatchCommand(std::string("DEC ") + c.argument);
    EXPECT_EQ(settings.decimals, c.value) << c.argument;
    EXPECT_EQ(console.Output(), "Current decimals to show are now " + std::to_string(c.value) + ".\n\n")
        << c.argument;
  }
}

TEST(SettingsCommands, DecRefusesEverythingElseAndKeepsItsValue) {
  // 32768 and $8000 are one past the limit, and the twenty nines would not even fit 64 bits. A tab
  // after the number is refused, although one before it is accepted above.
  for (const char* argument : {"-1", "2.5", "X", "32768", "99999999999999999999", "$8000", "%2", "$", "%",
                               "+", "-", "1 2", "3X", "$G", "+-1", "5\t"}) {
    PlainFixtureConsole console;
    DispatchCommand(std::string("DEC ") + argument);
    EXPECT_EQ(settings.decimals, 4) << argument;
    EXPECT_EQ(console.Output(), "Error: Invalid argument for DEC.\n\n") << argument;
  }
}

TEST(SettingsCommands, DelayNumbersFollowTheSameRules) {
  PlainFixtureConsole console;
  // $100 is 256, a value that neither DELAY ON (700) nor DELAY OFF (0) gives, so a refused number
  // that fell back to either would be seen.
  DispatchCommand("DELAY $100");
  EXPECT_EQ(settings.delayMs, 256);
  DispatchCommand("DELAY 32768");
  EXPECT_EQ(settings.delayMs, 256);
  DispatchCommand("DELAY 1.5");
  EXPECT_EQ(settings.delayMs, 256);
  EXPECT_EQ(console.Output(),
            "Delay is ON (256 ms).\n\n"
            "Error: Invalid argument for DELAY.\n\n"
            "Error: Invalid argument for DELAY.\n\n");
}

// RESULTONLY's status line stands in the error colour, but is no error.
TEST(SettingsCommands, QuietChangesTheSettingAndPrintsOnlyErrors) {
  PlainFixtureConsole console;
  settings.quiet = true;
  DispatchCommand("DEC 2");
  DispatchCommand("DEC X");
  DispatchCommand("DELAY ON");
  DispatchCommand("COLOR OFF");
  DispatchCommand("RESULTONLY");
  EXPECT_EQ(settings.decimals, 2);
  EXPECT_EQ(settings.delayMs, 700);
  EXPECT_FALSE(settings.exprColors);
  // Quiet also drops the empty line after the message: one newline here, two in the tests above.
  EXPECT_EQ(console.Output(), "Error: Invalid argument for DEC.\n");
}

TEST_F(SettingsCommandScreen, ClsClearsTheWindowOnlyAndHomesTheCursor) {
  screen_.WriteLine("banner");
  // The window covers rows 6 to 25, so the banner on row 1 lies outside it and must survive.
  screen_.SetWindow(1, 6, 80, 25);
  screen_.WriteLine("output");
  screen_.Write("more");
  EXPECT_EQ(DispatchCommand("cls"), CommandResult::Handled);
  EXPECT_EQ(screen_.RowText(1), "banner");
  EXPECT_EQ(screen_.RowText(6), "");
  EXPECT_EQ(screen_.RowText(7), "");
  EXPECT_EQ(screen_.CursorScreenRow(), 6);
  EXPECT_EQ(screen_.CursorScreenColumn(), 1);
}

}  // namespace
