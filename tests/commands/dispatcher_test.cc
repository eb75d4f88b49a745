/*
 * Checks how a typed line is told apart from an expression and carried out: DispatchCommand takes
 * one line and answers Handled, NotACommand or Quit, while a console made for the test collects
 * what was printed. Settings and variables are global, so a test makes its console first, then
 * sets quiet or fills the store, and dispatches after that. The closing test runs assignments both
 * by their line and by ParseSetAssignment with DispatchSetAssignment, and compares output and
 * store.
 */
#include "commands/dispatcher.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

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
  // A command word must end at a space or at the line's end, so DEC5 and DEC.5 are refused; QUIT,
  // EXIT, CLS and REWRITE take no argument, and EXEC needs one. Nothing may be printed, since the
  // line can still be an expression, as 2+3 is.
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

// Quiet is on while a script runs: its errors show, as error lines without
// the empty line after them.
TEST(Dispatcher, QuietSilencesThePendingMessageButNotAnError) {
  PlainFixtureConsole console;
  settings.quiet = true;
  // DEC alone only shows the decimals, so quiet swallows it. The two lines after it fail, yet
  // count as Handled too.
  EXPECT_EQ(DispatchCommand("DEC"), CommandResult::Handled);
  EXPECT_EQ(DispatchCommand("DEC -1"), CommandResult::Handled);
  EXPECT_EQ(DispatchCommand("SET NOTHING"), CommandResult::Handled);
  EXPECT_EQ(console.Output(), "Error: Invalid argument for DEC.\nError: Variable \"NOTHING\" undefined.\n");
}

TEST(Dispatcher, AnyLineBeginningWithHelpIsHelp) {
  // HELP is matched as a prefix, so even Helper=2, which has the form of an assignment, shows the
  // list.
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
  // Where the file system tells case apart, an upper-cased name would not be found; the blanks
  // around the name must go.
  EXPECT_EQ(DispatchCommand("exec   Mixed.qel  "), CommandResult::Handled);
  EXPECT_EQ(console.Output(), "ran\n\n");
}

}  // namespace

namespace {

// The variables in stored order, as one text.
std::string StoredVariables() {
  std::string stored;
  for (const ELEMENT* variable = FirstVariable(); variable != nullptr; variable = variable->next.get()) {
    stored += variable->name + "=" + variable->value + ";";
  }
  return stored;
}

// Clears first, so that both ways of running an assignment start from the same three values: a
// whole number, a negative one and a text that is no number.
void StartVariables() {
  ClearVariables();
  SetVariable("I", "41");
  SetVariable("S", "-3");
  SetVariable("T", "[$1$2$]");
}

}  // namespace

// A script's SET line taken apart once must do what the dispatch of the
// line does: the same variables, the same messages, with quiet on and off.
TEST(Dispatcher, ASetAssignmentTakenApartDoesWhatItsLineDoes) {
  const char* arguments[] = {"I=1",    "I+=1", "S+=I",  "I-=+1", "I+=-1",  "I*=2",    "I/=0",     "I^=2",
                             "I=",     "I+=",  "X=I+1", "X+=1",  "X=Q",    "I = 7",   "I=1+",     "I=007",
                             "I=1.50", "T+=1", "I=ALL", "ALL=1", "SIN=1",  "X1=1",    "=1",       "+=1",
                             "I",      "",     "I==1",  "I=1=2", "I=2(3)", "I=\"1\"", "I=10^4000"};
  int taken = 0;
  for (bool quiet : {true, false}) {
    for (const char* argument : arguments) {
      std::string throughDispatch;
      std::string dispatchVariables;
      {
        // The block ends this console before the second one is made; only the two copied texts
        // outlive it.
        PlainFixtureConsole console;
        settings.quiet = quiet;
        StartVariables();
        DispatchCommand(std::string("SET ") + argument);
        throughDispatch = console.Output();
        dispatchVariables = StoredVariables();
      }
      PlainFixtureConsole console;
      settings.quiet = quiet;
      StartVariables();
      SetAssignment assignment;
      if (!ParseSetAssignment(argument, assignment)) continue;
      ++taken;
      DispatchSetAssignment(assignment);
      EXPECT_EQ(console.Output(), throughDispatch) << argument << " quiet " << quiet;
      EXPECT_EQ(StoredVariables(), dispatchVariables) << argument << " quiet " << quiet;
    }
  }
  // The 31 arguments in two passes make 62 tries, and refused ones are skipped above. Without this
  // check a parser that refused them all would pass.
  EXPECT_GT(taken, 30);
}
