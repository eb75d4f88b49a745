#include "commands/script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "platform/program.h"
#include "test_support.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

namespace {

// Each test writes its scripts into a fresh directory and runs the program
// there in plain mode.
class ScriptTest : public ::testing::Test {
 protected:
  void Script(const std::string& name, const std::string& content) { directory_.Write(name, content); }

  // Runs `name` as the command-line script, with `input` as standard input.
  std::string RunScriptFile(const std::string& name, const std::string& input = "") {
    return RunPlain(input, name).output;
  }

  TempDirectory directory_;
};

TEST_F(ScriptTest, CountingLoopPrintsWithoutEndingTheLine) {
  Script("count.qel", "SET X=0\n:TOP\nSET X+=1\nIF X<3 GOTO TOP\nPRINT X\n");
  EXPECT_EQ(RunScriptFile("count.qel"), "3\n");
}

TEST_F(ScriptTest, PrintAndEchoShowTexts) {
  struct Case {
    const char* script;
    const char* shown;
  } cases[] = {
      {"ECHO \"Hello\"\n", "Hello\n\n"},
      {"PRINT \"Hi\"\n", "Hi\n"},
      {"ECHO \"word\n", "wor\n\n"},              // the last character goes, whatever it is
      {"PRINT  \"quoted\"\n", " \"quoted\"\n"},  // not literal: shown through the echo
      {"SET X=2\nECHO X+1\n", "2+1\n\n"},        // values shown, never evaluated
      {"echo \"lower\"\n", "lower\n\n"},
      {"PRINT \"a\"\nECHO \"b\"\n", "ab\n\n"},
  };
  for (const Case& c : cases) {
    Script("show.qel", c.script);
    EXPECT_EQ(RunScriptFile("show.qel"), c.shown) << c.script;
  }
}

TEST_F(ScriptTest, InputAndKeyReadFromStandardInput) {
  Script("input.qel", "INPUT$\nECHO ANS\nECHO KEY$KEY$\n");
  EXPECT_EQ(RunScriptFile("input.qel", "2+3\nab"), "5\nab\n\n");
}

TEST_F(ScriptTest, SpacesTypedAtAnInputOnTheScreenAreKept) {
  Script("spaces.qel", "ECHO \"INPUT$\"\n");
  ScreenModel screen;
  screen.PushKeys("a b\r");
  RunOnScreen(screen, "spaces.qel");
  EXPECT_EQ(screen.RowText(6), "? a b");  // as typed, after the mark
  EXPECT_EQ(screen.RowText(7), "a b");    // as the script shows it
}

TEST_F(ScriptTest, TypedInputHoldingTheMarkerIsNotReadAgain) {
  Script("input.qel", "ECHO \"INPUT$\nECHO done\n");
  EXPECT_EQ(RunScriptFile("input.qel", "INPUT$x\n"), "INPUT$\ndone\n\n");
}

TEST_F(ScriptTest, GotoInputJumpsToTheTypedLabel) {
  Script("menu.qel", "GOTO INPUT$\n:ONE\nECHO \"one\"\n:TWO\nECHO \"two\"\n");
  EXPECT_EQ(RunScriptFile("menu.qel", "two\n"), "two\n\n");
}

TEST_F(ScriptTest, ConditionalJumps) {
  struct Case {
    const char* condition;
    bool jumps;
  } cases[] = {
      {"IF 2>1 GOTO L", true},  {"IF 1>2 GOTO L", false}, {"IF ANS=0 GOTO L", true}, {"IF 1 GOTO L", false},
      {"IF 1<2 GOTO L", true},  {"IF 2=2 GOTO L", true},  {"IF 2<1", false},         {"if 2>1 goto l", true},
      {"IF 1>1 GOTO L", false}, {"IF 1<1 GOTO L", false},
  };
  for (const Case& c : cases) {
    Script("if.qel", std::string(c.condition) + "\nECHO \"no\"\n:L\nECHO \"yes\"\n");
    EXPECT_EQ(RunScriptFile("if.qel"), c.jumps ? "yes\n\n" : "no\nyes\n\n") << c.condition;
  }
}

// Sides that are whole numbers, or names holding them, compare as the full
// evaluation of the same sides in parentheses compares them.
TEST_F(ScriptTest, PlainSidesCompareAsEvaluatedSides) {
  const char* values[] = {"0",
                          "1",
                          "2",
                          "-1",
                          "99999999999999999",
                          "100000000000000000",
                          "123456789012345678",
                          "123456789012345679",
                          "999999999999999999",
                          "1000000000000000000",
                          "1000000000000000001"};
  // Each condition jumps to a label of its own, over a 0, to a 1.
  auto conditions = [&](const std::string& left, const std::string& right) {
    std::string script;
    int label = 0;
    for (const char* a : values) {
      for (const char* b : values) {
        script += std::string("SET A=") + a + "\nSET B=" + b + "\n";
        for (const char* comparison : {"<", "=", ">"}) {
          for (const std::string& first : {left, std::string(a)}) {
            const std::string target = "L" + std::to_string(++label);
            script += "IF " + first + comparison + right + " GOTO " + target + "\nPRINT 0\n:" + target +
                      "\nPRINT 1\n";
          }
        }
      }
    }
    return script;
  };
  const std::string plain = conditions("A", "B");
  const std::string evaluated = conditions("(A)", "(B)");
  Script("plain.qel", plain);
  Script("evaluated.qel", evaluated);
  const std::string output = RunScriptFile("plain.qel");
  EXPECT_NE(output.find("01"), std::string::npos);
  EXPECT_NE(output.find("11"), std::string::npos);
  EXPECT_EQ(output, RunScriptFile("evaluated.qel"));
}

// While writing is on, each side's evaluation goes to the file, the left first.
TEST_F(ScriptTest, TheSidesOfIfAreWrittenLeftFirst) {
  Script("sides.qel", "WRITE ON\nIF 2>1 GOTO L\n:L\nIF 3+4<5*6 GOTO M\n:M\n");
  RunScriptFile("sides.qel");
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"),
            "----------------------\r\n2\r\n----------------------\r\n1\r\n"
            "----------------------\r\n3+4\r\n7\r\n----------------------\r\n5*6\r\n30\r\n");
}

TEST_F(ScriptTest, LabelsMatchWithoutCaseOrSpaces) {
  Script("labels.qel", "goto far away\nECHO \"skipped\"\n: Far Away\nECHO \"there\"\n");
  EXPECT_EQ(RunScriptFile("labels.qel"), "there\n\n");
}

TEST_F(ScriptTest, MissingLabelEndsTheScript) {
  Script("missing.qel", "ECHO \"a\"\nGOTO NOWHERE\nECHO \"b\"\n");
  EXPECT_EQ(RunScriptFile("missing.qel"), "a\n\n");
}

// Jumps forward into lines not read yet, back to labels found before, to a
// label written twice and to none; the same again in a script longer than
// the reader's buffer, where a jump back seeks to its label in the file.
TEST_F(ScriptTest, JumpsReachTheFirstLabelWhereverTheSearchBegins) {
  struct Case {
    const char* script;
    const char* shown;
  } cases[] = {
      {"SET N=0\nGOTO B\n:A\nECHO \"a\"\n:B\nSET N+=1\nIF N<3 GOTO A\nECHO N\n:A\nECHO \"second\"\n",
       "a\na\n3\nsecond\n\n"},
      {"SET N=0\n:TOP\nSET N+=1\nIF N=2 GOTO DONE\nGOTO TOP\nECHO \"skipped\"\n:DONE\nECHO N\n", "2\n\n"},
      {"SET N=0\n:L\nSET N+=1\nECHO N\nIF N>1 GOTO NOWHERE\nGOTO L\n", "1\n2\n\n"},
  };
  const std::string longComment = "'" + std::string(70000, 'c') + "\n";
  for (const Case& c : cases) {
    for (const std::string& start : {std::string(), longComment}) {
      Script("jumps.qel", start + c.script);
      EXPECT_EQ(RunScriptFile("jumps.qel"), c.shown) << c.script << " after " << start.size() << " bytes";
    }
  }
}

TEST_F(ScriptTest, CommentsLabelsAndEmptyLinesDoNothing) {
  Script("quiet.qel", "' a comment\n:LABEL\n\n   \nECHO \"end\"\nEND\nECHO \"after\"\n");
  EXPECT_EQ(RunScriptFile("quiet.qel"), "end\n\n");
}

TEST_F(ScriptTest, CommandsAreSilentButFileCommandsPrint) {
  Script("cmds.qel", "DEC 2\nWRITE ON\nWRITE OFF\n1/3\nECHO ANS\n");
  EXPECT_EQ(RunScriptFile("cmds.qel"),
            "Output to file is ON (OUTPUT.TXT).\n\n"
            "Output to file is OFF (OUTPUT.TXT).\n\n"
            "0.33\n\n");
}

TEST_F(ScriptTest, ExpressionErrorsArePrintedAndTheScriptGoesOn) {
  Script("errors.qel", "FOO+1\n1/0\nECHO \"done\"\n");
  EXPECT_EQ(
      RunScriptFile("errors.qel"),
      "errors.qel:1: Error: Variable \"FOO\" undefined.\nerrors.qel:2: Error: Division by zero.\ndone\n\n");
}

// Every error of a script line shows, each of its lines named by the script
// and the line's number; command errors included, though quiet is on.
TEST_F(ScriptTest, EveryErrorNamesTheScriptAndTheLine) {
  struct Case {
    const char* line;
    const char* shown;  // what follows "e.qel:2: " on each line
  } cases[] = {
      {"SET D+=1", "Error: Variable \"D\" undefined.|Error: Cannot set variable."},
      {"SET V=1+20(", "This is not a valid expression.|Error: Cannot set variable."},
      {"SET Q", "Error: Variable \"Q\" undefined."},
      {"SET 1=2", "Error: Invalid variable name."},
      {"SET SIN=1", "Error: SIN is a reserved word."},
      {"DEC X", "Error: Invalid argument for DEC."},
      {"COLOR MAYBE", "Error: Invalid argument for COLOR."},
      {"DELAY -1", "Error: Invalid argument for DELAY."},
      {"EXT 2", "Error: Invalid argument for EXT."},
      {"RESULTONLY 2", "Error: Invalid argument for RESULTONLY."},
      {"FOO+1", "Error: Variable \"FOO\" undefined."},
      {"1/0", "Error: Division by zero."},
      {"EXEC missing.qel", "Error: Cannot open script file missing.qel (No such file or directory)."},
      {"ECHO \"\x01\"", "Error: Character U+0001 at column 7 is not accepted."},
      {"RESULTONLY", nullptr},  // a status line in the error colour, no error
      {"SET X=2", nullptr},
  };
  for (const Case& c : cases) {
    Script("e.qel", std::string("' line 1\n") + c.line + "\nECHO \"next\"\n");
    std::string expected;
    if (c.shown != nullptr) {
      expected = "e.qel:2: " + std::string(c.shown) + "\n";
      for (std::size_t bar; (bar = expected.find('|')) != std::string::npos;)
        expected.replace(bar, 1, "\ne.qel:2: ");
    }
    EXPECT_EQ(RunScriptFile("e.qel"), expected + "next\n\n") << c.line;
  }
}

// The place stands before the error on the screen too, all in the error
// colour; the output file keeps the error as it was.
TEST_F(ScriptTest, ScriptErrorsShowInTheErrorColourAndReachTheFileAsTheyWere) {
  Script("w.qel", "WRITE ON\nSET D+=1\n1/0\n");
  ScreenModel screen;
  screen.PushKeys("EXEC w.qel\r");
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(9), "w.qel:2: Error: Variable \"D\" undefined.");
  EXPECT_EQ(screen.RowText(11), "w.qel:3: Error: Division by zero.");
  for (int column : {1, 10}) EXPECT_EQ(screen.Cell(column, 11).color, kMagenta) << column;
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), "----------------------\r\n1/0\r\nError: Division by zero.\r\n");
}

// EXPLAIN is a setting like the others: a script switches it for its own
// lines, whose steps reach the file with their notes, and for the prompt.
TEST_F(ScriptTest, ExplainSwitchesTheNotesOfTheLinesAfterIt) {
  Script("e.qel", "EXPLAIN ON\nWRITE ON\n2(3+4)\nEXPLAIN OFF\n2+3\nEXPLAIN ON\n");
  EXPECT_EQ(
      RunPlain("EXEC e.qel\n4-1\n").output,
      "Output to file is ON (OUTPUT.TXT).\n\n\n4-1\n3  <- 4-1 = 3: sums and differences, left to right\n\n");
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"),
            "----------------------\r\n2(3+4)\r\n2*7  <- 3+4 = 7: the innermost group first\r\n"
            "14  <- 2*7 = 14: products and quotients before sums, left to right\r\n"
            "----------------------\r\n2+3\r\n5\r\n"
            "----------------------\r\n4-1\r\n3  <- 4-1 = 3: sums and differences, left to right\r\n");
}

TEST_F(ScriptTest, ScriptLinesAreNotValidated) {
  // The prompt refuses 2+*3; a script hands it to the evaluation as it is.
  Script("raw.qel", "2+*3\nECHO \"done\"\n");
  std::string output = RunScriptFile("raw.qel");
  EXPECT_EQ(output.find("This is not a valid expression."), std::string::npos) << output;
  EXPECT_NE(output.find("done\n"), std::string::npos) << output;
}

TEST_F(ScriptTest, ResultsShowAgainAtThePromptAfterExec) {
  Script("s.qel", "SET A=5\n");
  EXPECT_EQ(RunPlain("EXEC s.qel\nA+1\n").output, "\n5+1\n6\n\n");
}

TEST_F(ScriptTest, QuitInAScriptEndsTheProgram) {
  Script("q.qel", "ECHO \"a\"\nQUIT\nECHO \"b\"\n");
  PlainRun run = RunPlain("EXEC q.qel\n2+3\n");
  EXPECT_EQ(run.output, "a\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_FALSE(settings.quiet);
}

TEST_F(ScriptTest, NestedScriptResumesTheOuterOne) {
  // 2+2 stays silent: the outer script is still quiet after the inner one.
  Script("outer.qel", "ECHO \"1\"\nexec inner.qel\nECHO \"3\"\n2+2\n1/0\n");
  Script("inner.qel", "ECHO \"2\"\n");
  EXPECT_EQ(RunScriptFile("outer.qel"), "1\n2\n\n3\nouter.qel:5: Error: Division by zero.\n\n");
}

TEST_F(ScriptTest, ExecUsesAtMost255CharactersOfTheName) {
  // "./" steps make a path of any length that names the same file.
  Script("s.qel", "ECHO \"inner\"\n");
  std::string name;
  for (int i = 0; i < 125; ++i) name += "./";
  name += "s.qel";
  ASSERT_EQ(name.size(), 255u);
  for (const char* beyond : {"", "x"}) {
    Script("outer.qel", "EXEC " + name + beyond + "\n");
    EXPECT_EQ(RunScriptFile("outer.qel"), "inner\n\n\n") << name + beyond;
  }
}

// The whole nest ends at its one error: no script in it goes on, and none
// ends with the empty line of a script's end.
TEST_F(ScriptTest, RunawayNestingIsRefused) {
  Script("self.qel", "' runs itself\nEXEC self.qel\nECHO \"after\"\n");
  EXPECT_EQ(RunScriptFile("self.qel"), "self.qel:2: Error: Scripts nested too deeply.\n");
  EXPECT_EQ(RunPlain("EXEC self.qel\n1+1\nEXEC self.qel\n").output,
            "self.qel:2: Error: Scripts nested too deeply.\n1+1\n2\n\nself.qel:2: Error: Scripts nested too "
            "deeply.\n");
}

TEST_F(ScriptTest, MissingFileIsReportedAndTheProgramGoesOn) {
  PlainRun run = RunPlain("EXEC Nothing.qel\n1+1\n");
  EXPECT_EQ(run.output,
            "Error: Cannot open script file Nothing.qel (No such file or directory).\n1+1\n2\n\n");
}

TEST_F(ScriptTest, AFolderIsReportedLikeAMissingFile) {
  std::filesystem::create_directory("Folder");
  EXPECT_EQ(RunPlain("EXEC Folder\n1+1\n").output,
            "Error: Cannot open script file Folder (Is a directory).\n1+1\n2\n\n");
  EXPECT_EQ(RunPlain("", "Folder").exitStatus, 1);
}

// With the input at its end, a script that waits for a line or a key ends,
// and the program with it, instead of waiting for ever.
TEST_F(ScriptTest, InputAtTheEndOfTheInputEndsTheProgram) {
  for (const char* marker : {"INPUT$", "KEY$"}) {
    Script("ask.qel", std::string(":A\nECHO \"?\"\nSET B=") + marker + "\nGOTO A\n");
    PlainRun run = RunPlain("EXEC ask.qel\n1\n");
    EXPECT_EQ(run.exitStatus, 0) << marker;
    // The Enter key is no value.
    EXPECT_EQ(run.output, marker == std::string("KEY$") ? "?\n?\nask.qel:3: This is not a valid expression.\n"
                                                          "ask.qel:3: Error: Cannot set variable.\n?\n"
                                                        : "?\n?\n")
        << marker;
  }
}

TEST_F(ScriptTest, MissingCommandLineScriptEndsWithStatusOne) {
  PlainRun run = RunPlain("", "nothing.qel");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output, "");
}

TEST_F(ScriptTest, LineEndsAndCodePages) {
  // CR LF line ends; a UTF-8 degree sign; a line that is not UTF-8 is
  // refused with its first stray byte, and the script goes on.
  Script("crlf.qel", "SET A=90\r\nECHO \"ok\"\r\n");
  EXPECT_EQ(RunScriptFile("crlf.qel"), "ok\n\n");
  Script("utf8.qel", "SET A=180\xC2\xB0\nIF A>3.14 GOTO OK\nECHO \"no\"\n:OK\nECHO \"\xC2\xB0\"\n");
  EXPECT_EQ(RunScriptFile("utf8.qel"), "\xC2\xB0\n\n");
  Script("cp437.qel", "SET A=180\xF8\nECHO \"\xF8\"\nECHO \"2\u00D73\"\n' \xF8 in a comment\n");
  EXPECT_EQ(RunScriptFile("cp437.qel"),
            "cp437.qel:1: Error: Byte 0xF8 at column 10 is not UTF-8.\n"
            "cp437.qel:2: Error: Byte 0xF8 at column 7 is not UTF-8.\n2*3\n\n");
  // A tab counts as a space; a control character or a character without a
  // code-page form is refused.
  Script("tab.qel", "\tSET A=2\t\nECHO A\nECHO \"\x01\"\nECHO \"\u20AC\"\n");
  EXPECT_EQ(RunScriptFile("tab.qel"),
            "2\ntab.qel:3: Error: Character U+0001 at column 7 is not accepted.\n"
            "tab.qel:4: Error: Character U+20AC at column 7 is not accepted.\n\n");
}

}  // namespace

// Lines of tens of thousands of characters, whose steps each change a few of
// them, give the results that the arithmetic gives.
TEST_F(ScriptTest, LongLinesGiveTheirExactResults) {
  auto joined = [](int count, const std::string& piece, const std::string& glue) {
    std::string text = piece;
    for (int i = 1; i < count; ++i) text += glue + piece;
    return text;
  };
  std::string alternating = "1";
  for (int i = 2; i <= 10000; ++i) alternating += (i % 2 == 0 ? "-" : "+") + std::to_string(i);
  const std::vector<std::pair<std::string, std::string>> lines = {
      {joined(20000, "1", "+"), "20000"},
      {"2*" + joined(20000, "1", "*"), "2"},
      {std::string(20000, '(') + "7" + std::string(20000, ')'), "7"},
      {joined(8000, "ABS(-1)", "+"), "8000"},
      {alternating, "(-5000)"},
      {joined(6000, "|1-3|", "+"), "12000"},
      {"2^" + joined(10000, "1", "^") + "^3", "2"},
      {joined(5000, "2*3", "+"), "30000"},
      {joined(10000, "0.5", "+"), "5000"},
  };
  std::string script;
  std::string shown;
  for (const auto& [line, result] : lines) {
    script += line + "\nECHO ANS\n";
    shown += result + "\n";
  }
  Script("long.qel", script);
  EXPECT_EQ(RunScriptFile("long.qel"), shown + "\n");
}

TEST_F(ScriptTest, OverlongLinesAreRefusedAndTheScriptGoesOn) {
  // 40,001 ones would be summed as the first 32,768 if the line were cut;
  // the ECHO line is 65,536 bytes, the longest taken.
  std::string ones = "1";
  for (int i = 0; i < 40000; ++i) ones += "+1";
  Script("long.qel", "'" + std::string(200000, 'c') + "\n" + ones + "\nECHO \"" + std::string(65529, 'y') +
                         "\"\nECHO \"after\"\n");
  EXPECT_EQ(RunScriptFile("long.qel"), "long.qel:2: Error: Line of 80001 bytes; the limit is 65536.\n" +
                                           std::string(65529, 'y') + "\nafter\n\n");
}

// The program keeps reading the file it opened, jumps included, when the
// name goes away under it.
TEST_F(ScriptTest, AScriptRemovedWhileItRunsGoesOnToItsEnd) {
  Script("gone.qel", "ECHO \"ready\"\nINPUT$\nGOTO TAIL\nECHO \"skipped\"\n:TAIL\nECHO ANS\n");
  std::FILE* input = popen((std::string(QEL_BINARY) + " --plain gone.qel >out.txt").c_str(), "w");
  ASSERT_NE(input, nullptr);
  // The script is open once its first line has been shown.
  for (int i = 0; i < 500 && directory_.Read("out.txt").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::filesystem::remove("gone.qel");
  std::fputs("2+3\n", input);
  EXPECT_EQ(pclose(input), 0);
  EXPECT_EQ(directory_.Read("out.txt"), "ready\n5\n\n");
}

namespace {

// What a key poll that ends the program does, as a Ctrl+C in the terminal;
// a key pressed while the script runs, and left unread, must not stop it.
TEST_F(ScriptTest, ANeverEndingScriptLooksAtTheKeyboardBetweenLines) {
  Script("forever.qel", ":TOP\nSET X=1\nGOTO TOP\n");
  ScreenModel screen;
  int polls = 0;
  screen.SetKeyPoll([&polls](ScreenModel&) {
    if (++polls == 100) EndProgram(0);
  });
  screen.PushKeys("EXEC forever.qel\rx");
  EXPECT_EQ(RunOnScreen(screen), 0);
  EXPECT_EQ(polls, 100);
}

}  // namespace

// Script lines go to the document unvalidated: a control character or a
// power without a base must still leave a well-formed page.
TEST_F(ScriptTest, UnvalidatedLinesKeepTheXhtmlPageWellFormed) {
  Script("page.qel", "FILE XML page.xhtml\nWRITE ON\n2^3-^4\n2\x01+1\x1B\n2^^3\n");
  RunScriptFile("page.qel");
  std::string page = directory_.Read("page.xhtml");
  EXPECT_EQ(page.find('\x01'), std::string::npos) << page;
  EXPECT_EQ(page.find('\x1B'), std::string::npos) << page;
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xmllint is not installed; well-formedness is not checked";
  }
  EXPECT_EQ(std::system("xmllint --noout page.xhtml"), 0) << page;
}

namespace {

TEST_F(ScriptTest, AFileWithoutLineEndsEndsTheScript) {
  // /dev/zero never ends its first line: the script must end all the same.
  std::string output = RunPlain("EXEC /dev/zero\n1+1\n").output;
  EXPECT_TRUE(output.starts_with("/dev/zero:1: Error: Line of ")) << output;
  EXPECT_TRUE(output.ends_with(" bytes; the limit is 65536.\n\n1+1\n2\n\n")) << output;
}

}  // namespace
