/*
 * Runs FILE, WRITE and REWRITE as a user would type them and checks both the screen text and the
 * content of the output file. RunPlain takes the input lines and returns what was printed; a
 * TempDirectory made before it receives the file, since the commands are given relative names.
 * Screen lines end in a line feed, the file's lines in a carriage return and a line feed, so the
 * expected texts differ. One test calls the command functions directly, to have quiet on.
 */
#include "commands/file_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"
#include "vars/settings.h"

namespace {

struct Transcript {
  std::string input;
  std::string expected;
};

// A new directory for each case keeps a file left by one from being seen by the next.
void ExpectTranscripts(const std::vector<Transcript>& cases) {
  for (const Transcript& c : cases) {
    TempDirectory directory;
    EXPECT_EQ(RunPlain(c.input).output, c.expected) << c.input;
  }
}

}  // namespace

TEST(FileCommand, ShowsAndChoosesTheFileInTheCaseItWasTyped) {
  ExpectTranscripts({
      {"FILE\n", "Current output file is OUTPUT.TXT (Text plain).\n\n"},
      {"FILE results.txt\nfile\n",
       "Output file is assumed as results.txt (Text plain).\n\nCurrent output file is results.txt (Text "
       "plain).\n\n"},
      {"FILE XML page.htm\n", "Output file is assumed as page.htm (XML/MathML).\n\n"},
      {"file xml    page.htm  \n", "Output file is assumed as page.htm (XML/MathML).\n\n"},
      {"FILE XML\n", "Output file is assumed as XML (Text plain).\n\n"},
      {"FILE XMLDATA.TXT\n", "Output file is assumed as XMLDATA.TXT (Text plain).\n\n"},
      {"FILE XML a.xhtml\nFILE b.txt\nFILE\n",
       "Output file is assumed as a.xhtml (XML/MathML).\n\nOutput file is assumed as b.txt (Text plain).\n\n"
       "Current output file is b.txt (Text plain).\n\n"},
  });
}

TEST(WriteCommand, ShowsAndSwitchesAppending) {
  ExpectTranscripts({
      {"WRITE\n", "Output to file is OFF (OUTPUT.TXT).\n\n"},
      {"FILE Out.txt\nWRITE on\nWRITE\nWRITE Off\n",
       "Output file is assumed as Out.txt (Text plain).\n\nOutput to file is ON (Out.txt).\n\n"
       "Output to file is ON (Out.txt).\n\nOutput to file is OFF (Out.txt).\n\n"},
  });
}

TEST(WriteCommand, AnExpressionIsAppendedAloneAndSetsAns) {
  TempDirectory directory;
  // WRITE with an expression leaves appending off, even after WRITE ON, so ANS+1 adds no record to
  // the file.
  RunPlain("WRITE ON\nWRITE 2 + 3\nANS+1\n");
  EXPECT_EQ(directory.Read("OUTPUT.TXT"), "----------------------\r\n2+3\r\n5\r\n");
  PlainRun run = RunPlain("WRITE 2+3\nWRITE\n");
  EXPECT_NE(run.output.find("Output to file is OFF (OUTPUT.TXT)."), std::string::npos) << run.output;
}

// A quoted text is the way to put a heading into the record: it is written
// as it was typed, and appending stays as it was.
TEST(WriteCommand, AQuotedTextIsANoteWithItsCaseAndSpaces) {
  TempDirectory directory;
  const std::string lines = "WRITE \"Exercise 1,  part b\"\nWRITE ON\nWRITE \"2+3\"\n2+3\n";
  // The first note is written while appending is still off. The quoted 2+3 stays text and gets no
  // result line; the bare one is evaluated and recorded, because WRITE ON still holds after a
  // note.
  PlainRun run = RunPlain(lines);
  EXPECT_EQ(run.output, "Exercise 1,  part b\n\nOutput to file is ON (OUTPUT.TXT).\n\n2+3\n\n2+3\n5\n\n");
  EXPECT_EQ(directory.Read("OUTPUT.TXT"),
            "----------------------\r\nExercise 1,  part b\r\n"
            "----------------------\r\n2+3\r\n"
            "----------------------\r\n2+3\r\n5\r\n");
  RunPlain("FILE XML page.xhtml\n" + lines);
  const std::string page = directory.Read("page.xhtml");
  EXPECT_NE(page.find("<p class=\"note\">Exercise 1,  part b</p>\r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("<p class=\"note\">2+3</p>\r\n"), std::string::npos) << page;
  // Text after the closing quote makes an expression of it.
  EXPECT_EQ(RunPlain("WRITE \"A\"+1\n").output, "\"A\"+1\nThis is not a valid expression.\n\n");
}

TEST(WriteCommand, OnlyEvaluationErrorsReachTheFile) {
  TempDirectory directory;
  PlainRun run = RunPlain("WRITE X+1\nWRITE 2+*3\n");
  EXPECT_EQ(run.output, "Error: Variable \"X\" undefined.\n\nThis is not a valid expression.\n\n");
  EXPECT_FALSE(std::filesystem::exists("OUTPUT.TXT"));

  run = RunPlain("WRITE 1/0\n");
  std::string file = directory.Read("OUTPUT.TXT");
  ASSERT_FALSE(file.empty());
  std::string errorLine = file.substr(file.rfind("\r\n", file.size() - 3) + 2);
  EXPECT_TRUE(errorLine.starts_with("Error: ")) << file;
  EXPECT_NE(run.output.find(errorLine.substr(0, errorLine.size() - 2) + "\n\n"), std::string::npos)
      << run.output;
}

TEST(RewriteCommand, EmptiesTheFileInEitherForm) {
  // The XML form leaves no page frame behind either: in both forms the file exists and is empty.
  for (const char* file : {"FILE notes.txt", "FILE XML notes.txt"}) {
    TempDirectory directory;
    directory.Write("notes.txt", "old content\r\n");
    PlainRun run = RunPlain(std::string(file) + "\nREWRITE\n");
    EXPECT_TRUE(run.output.ends_with("\n\nOutput file rewritten (notes.txt).\n\n")) << run.output;
    EXPECT_EQ(directory.Read("notes.txt"), "") << file;
    EXPECT_TRUE(std::filesystem::exists("notes.txt")) << file;
  }
}

// The failed write fails the run, which goes on to its end.
TEST(RewriteCommand, AFileThatCannotBeCreatedIsReportedAndTheProgramGoesOn) {
  TempDirectory directory;
  // FILE takes the name without an error; the missing folder shows only when REWRITE has to create
  // the file, and the chosen name stays.
  PlainRun run = RunPlain("FILE nowhere/out.txt\nREWRITE\nFILE\n");
  EXPECT_EQ(run.output,
            "Output file is assumed as nowhere/out.txt (Text plain).\n\n"
            "Error: Cannot write file nowhere/out.txt (No such file or directory).\n\n"
            "Current output file is nowhere/out.txt (Text plain).\n\n");
  EXPECT_EQ(run.exitStatus, 1);
}

TEST(FileCommands, StatusLinesArePrintedWhileQuiet) {
  PlainFixtureConsole console;
  TempDirectory directory;
  // Unlike the message of DEC, these status lines ignore quiet.
  settings.quiet = true;
  RunFileCommand("", "");
  RunWriteCommand("ON", "ON");
  RunRewriteCommand();
  EXPECT_EQ(console.Output(),
            "Current output file is OUTPUT.TXT (Text plain).\n\nOutput to file is ON (OUTPUT.TXT).\n\n"
            "Output file rewritten (OUTPUT.TXT).\n\n");
}

TEST(FileCommands, AnXhtmlPageWrittenAtThePromptIsWellFormed) {
  TempDirectory directory;
  RunPlain("FILE XML page.xhtml\nWRITE ON\n2(3+4)\nWRITE OFF\n");
  std::string page = directory.Read("page.xhtml");
  EXPECT_TRUE(page.starts_with(
      "<?xml version=\"1.0\"?>\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\r\n"
      "<head>\r\n"))
      << page;
  EXPECT_NE(page.find("<mo>(</mo>"), std::string::npos) << page;
  // The last record is followed by blanks only, then the closing tags.
  std::size_t lastEntry = page.rfind("</div>\r\n") + 8;
  // The 18 is the length of the closing text checked next: two line ends of 2 characters and two
  // tags of 7. The first character after the last record that is no blank must be where that text
  // begins.
  EXPECT_EQ(page.find_first_not_of(' ', lastEntry), page.size() - 18) << page;
  EXPECT_TRUE(page.ends_with("\r\n</body>\r\n</html>")) << page;
  // The checks above need no tool; only the parse by xmllint is skipped where the shell cannot
  // find it.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xmllint is not installed; well-formedness is not checked";
  }
  EXPECT_EQ(std::system("xmllint --noout page.xhtml"), 0) << page;
}
