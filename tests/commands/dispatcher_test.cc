#include "commands/dispatcher.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "vars/settings.h"

namespace {

TEST(Dispatcher, CaseAndSurroundingSpacesDoNotMatter) {
  for (const char* line : {"dec", "Dec", "  DEC", "DEC   ", "  dEc  "}) {
    PlainFixtureConsole console;
    EXPECT_EQ(DispatchCommand(line), CommandResult::Handled) << line;
    EXPECT_EQ(console.Output(), "Current decimals to show: 4.\n\n") << line;
  }
  for (const char* line : {"dec 2", "DEC     2", "  Dec 2  "}) {
    PlainFixtureConsole console;
    DispatchCommand(line);
    EXPECT_EQ(settings.decimals, 2) << line;
  }
}

TEST(Dispatcher, LinesThatAreNoCommand) {
  for (const char* line : {"DEC5", "DECIMAL", "DEC.5", "SETX=1", "QUIT NOW", "EXIT 0", "CLS 1", "REWRITE NOW",
                           "EXEC", "exec   ", "2+3", "QUITE", "SE T"}) {
    PlainFixtureConsole console;
    EXPECT_EQ(DispatchCommand(line), CommandResult::NotACommand) << line;
    EXPECT_EQ(console.Output(), "") << line;
  }
}

TEST(Dispatcher, QuitAndExitPrintNothing) {
  for (const char* line : {"QUIT", "exit", "  Quit  "}) {
    PlainFixtureConsole console;
    EXPECT_EQ(DispatchCommand(line), CommandResult::Quit) << line;
    EXPECT_EQ(console.Output(), "") << line;
  }
}

TEST(Dispatcher, QuitAndExitEndThePromptLoop) {
  EXPECT_EQ(RunPlain("DEC 2\nexit\nDEC\n").output, "Current decimals to show are now 2.\n\n");
  EXPECT_EQ(RunPlain(" quit \nDEC\n").output, "");
}

TEST(Dispatcher, CommandLinesLeaveTheCallersLineAlone) {
  PlainFixtureConsole console;
  std::string line = "  dec 3 ";
  DispatchCommand(line);
  EXPECT_EQ(line, "  dec 3 ");
}

TEST(Dispatcher, QuietSilencesThePendingMessageErrorsIncluded) {
  PlainFixtureConsole console;
  settings.quiet = true;
  EXPECT_EQ(DispatchCommand("DEC"), CommandResult::Handled);
  EXPECT_EQ(DispatchCommand("DEC -1"), CommandResult::Handled);
  EXPECT_EQ(DispatchCommand("SET NOTHING"), CommandResult::Handled);
  EXPECT_EQ(console.Output(), "");
}

TEST(Dispatcher, AnyLineBeginningWithHelpIsHelp) {
  for (const char* line : {"HELP", "help", "HELPME", "HELP ME", "Helper=2"}) {
    PlainFixtureConsole console;
    EXPECT_EQ(DispatchCommand(line), CommandResult::Handled) << line;
    EXPECT_TRUE(console.Output().starts_with("List of the commands: \n")) << line;
  }
}

TEST(Dispatcher, ExecHandsOverTheNameAsTyped) {
  TempDirectory directory;
  directory.Write("Mixed.qel", "ECHO \"ran\"\n");
  PlainFixtureConsole console;
  EXPECT_EQ(DispatchCommand("exec   Mixed.qel  "), CommandResult::Handled);
  EXPECT_EQ(console.Output(), "ran\n\n");
}

}  // namespace
