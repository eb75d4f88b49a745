#include "output/document_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "output/mathml.h"
#include "output/xml_tree.h"
#include "platform/console.h"
#include "platform/screen_model.h"
#include "test_support.h"
#include "vars/settings.h"

namespace {

const std::string kHeader =
    "<?xml version=\"1.0\"?>\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
    "<head></head>\r\n"
    "<body>\r\n";
const std::string kClosing = "</body>\r\n</html>";

std::string Entry(const std::string& text, bool separator) {
  return (separator ? "<p><hr></hr></p>\r\n" : "") +
         std::string("<p><math xmlns=\"http://www.w3.org/1998/Math/MathML\">\r\n") +
         ExpressionToMathML(text) + "</math></p>\r\n";
}

// Sets the file's time an hour back: the writer no longer knows it as the
// page it left, and reads and rewrites it in full.
void TouchBack(const std::string& name) {
  std::filesystem::last_write_time(name, std::filesystem::last_write_time(name) - std::chrono::hours(1));
}

// A page without the blanks an entry written in place leaves around it and
// without the room before the closing tags: runs of three spaces or more,
// and the lines that held nothing else.
std::string Markup(const std::string& page) {
  std::string squeezed;
  for (std::size_t at = 0; at < page.size();) {
    std::size_t run = page.find_first_not_of(' ', at) == std::string::npos
                          ? page.size() - at
                          : page.find_first_not_of(' ', at) - at;
    if (run >= 3) {
      at += run;
      continue;
    }
    squeezed += page.substr(at, run ? run : 1);
    at += run ? run : 1;
  }
  std::string markup;
  for (std::size_t at = 0; at < squeezed.size();) {
    std::size_t end = squeezed.find("\r\n", at);
    if (end == std::string::npos)
      end = squeezed.size();
    else
      end += 2;
    if (squeezed.compare(at, end - at, "\r\n") != 0) markup += squeezed.substr(at, end - at);
    at = end;
  }
  return markup;
}

void ExpectWellFormed(const std::string& page) {
  XmlNode root;
  std::string error;
  EXPECT_TRUE(ReadXml(page, root, error)) << error << "\n"
                                          << page.substr(page.size() > 400 ? page.size() - 400 : 0);
}

// A temporary directory and a fresh program state, with the output file
// in the XHTML form or as plain text.
class DocumentWriter : public ::testing::Test {
 protected:
  void UseXhtml(const std::string& name = "OUTPUT.TXT") {
    settings.outputXml = true;
    settings.outputFileName = name;
  }

  PlainFixtureConsole console_;
  TempDirectory directory_;
};

}  // namespace

TEST_F(DocumentWriter, PlainTextEntriesAreAppendedWithASeparatorBeforeEachEvaluation) {
  WriteOutput("2+3", true);
  WriteOutput("5", false);
  WriteOutput("1", true);
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"),
            "----------------------\r\n2+3\r\n5\r\n----------------------\r\n1\r\n");
  EXPECT_EQ(console_.Output(), "");
}

TEST_F(DocumentWriter, FirstXhtmlEntryIntoAMissingOrEmptyFileGetsTheHeader) {
  UseXhtml();
  WriteOutput("2+3", true);
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")), Markup(kHeader + Entry("2+3", true) + kClosing));

  directory_.Write("EMPTY.XHTML", "");
  UseXhtml("EMPTY.XHTML");
  WriteOutput("5", false);
  EXPECT_EQ(Markup(directory_.Read("EMPTY.XHTML")), Markup(kHeader + Entry("5", false) + kClosing));
  EXPECT_FALSE(std::filesystem::exists("QELMTEMP.TMP"));
  EXPECT_FALSE(std::filesystem::exists("OLDFILE.TMP"));
  EXPECT_FALSE(std::filesystem::exists("EMPTY.XHTML.bak"));
}

TEST_F(DocumentWriter, LaterXhtmlEntriesLandBeforeTheClosingTags) {
  UseXhtml();
  WriteOutput("2+3", true);
  WriteOutput("5", false);
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")),
            Markup(kHeader + Entry("2+3", true) + Entry("5", false) + kClosing));
}

TEST_F(DocumentWriter, DocumentsOfOthersAreExtendedUpToTheirClosingBody) {
  struct Case {
    std::string before;
    std::string kept;
  };
  const std::string oldEntry =
      "<p><math xmlns=\"http://www.w3.org/1998/Math/MathML\">\r\n<mrow>\r\n<mfenced>\r\n"
      "<mrow>\r\n<mn>1</mn>\r\n</mrow>\r\n</mfenced>\r\n</mrow>\r\n</math></p>\r\n";
  const std::string oldHeader =
      "<?xml version=\"1.0\"?>\r\n"
      "<?xml-stylesheet type=\"text/xsl\" href=\"pmathml.xsl\"?>\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head></head>\r\n<body>\r\n";
  const std::vector<Case> cases = {
      // An earlier document with a stylesheet line and fenced groups.
      {oldHeader + oldEntry + "</body>\r\n</html>", oldHeader + oldEntry},
      // No closing body: every line stays, LF line ends become CR LF.
      {"<body>\n<p>kept</p>\n", "<body>\r\n<p>kept</p>\r\n"},
      // The line that holds both tags ends the copy; its opening tag stays.
      {"<html>\r\n<body></body>\r\n</html>", "<html>\r\n<body>\r\n"},
  };
  UseXhtml("PAGE.XHTML");
  for (const Case& c : cases) {
    directory_.Write("PAGE.XHTML", c.before);
    WriteOutput("7", false);
    EXPECT_EQ(Markup(directory_.Read("PAGE.XHTML")), Markup(c.kept + Entry("7", false) + kClosing))
        << c.before;
  }
  EXPECT_EQ(console_.Output(), "");
}

TEST_F(DocumentWriter, APlainTextFileSwitchedToXhtmlIsKeptAsABackup) {
  WriteOutput("2+3", true);
  UseXhtml();
  WriteOutput("5", true);
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")), Markup(kHeader + Entry("5", true) + kClosing));
  EXPECT_EQ(directory_.Read("OUTPUT.TXT.bak"), "----------------------\r\n2+3\r\n");
  WriteOutput("6", false);
  EXPECT_EQ(console_.Output(), "Previous content saved as OUTPUT.TXT.bak.\n");
}

TEST_F(DocumentWriter, InPlaceAppendWritesTheMarkupOfAFullRewrite) {
  std::vector<std::string> entries;
  for (int i = 0; i < 40; ++i)
    entries.push_back(i % 3 == 0 ? "2(3+4)^" + std::to_string(i) : "|-2|*" + std::to_string(i));

  UseXhtml("INPLACE.XHTML");
  WriteOutput(entries[0], true);
  // An entry written in place goes into the room and keeps the page's size;
  // a full rewrite makes the page grow. The room runs out now and then.
  int inPlace = 0;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    std::uintmax_t before = std::filesystem::file_size("INPLACE.XHTML");
    WriteOutput(entries[i], i % 3 == 0);
    inPlace += std::filesystem::file_size("INPLACE.XHTML") == before;
  }
  EXPECT_GT(inPlace, 30);
  EXPECT_EQ(console_.Output(), "");

  UseXhtml("REWRITTEN.XHTML");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    WriteOutput(entries[i], i % 3 == 0);
    TouchBack("REWRITTEN.XHTML");
  }
  EXPECT_EQ(Markup(directory_.Read("INPLACE.XHTML")), Markup(directory_.Read("REWRITTEN.XHTML")));
}

TEST_F(DocumentWriter, AFileChangedByOthersIsReadAgain) {
  UseXhtml();
  WriteOutput("1", true);
  // Same size, other content: only the time of the change tells.
  std::string changed = kHeader + Entry("2", true) + kClosing;
  directory_.Write("OUTPUT.TXT", changed);
  std::filesystem::last_write_time("OUTPUT.TXT",
                                   std::filesystem::last_write_time("OUTPUT.TXT") + std::chrono::hours(1));
  WriteOutput("3", false);
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")),
            Markup(kHeader + Entry("2", true) + Entry("3", false) + kClosing));
}

TEST_F(DocumentWriter, AFailedWriteIsReportedOnceAndSwitchesWritingOff) {
  for (bool xml : {false, true}) {
    PlainFixtureConsole console;
    settings.outputXml = xml;
    settings.outputFileName = "missing/out.txt";
    settings.writeToFile = true;
    WriteOutput("2+3", true);
    EXPECT_EQ(console.Output(), "Error: Cannot write file missing/out.txt (No such file or directory).\n")
        << xml;
    EXPECT_FALSE(settings.writeToFile) << xml;
  }
}

// Links planted at the names the writer uses (the names of earlier
// versions among them) would lead it to overwrite another file.
TEST_F(DocumentWriter, LinksPlantedAtTheWritersNamesAreNotFollowed) {
  directory_.Write("victim", "precious");
  for (const char* name : {"QELMTEMP.TMP", "OLDFILE.TMP", "OUTPUT.TXT.bak", "OUTPUT.TXT.1.bak"}) {
    std::filesystem::create_symlink("victim", name);
  }
  directory_.Write("OUTPUT.TXT", "plain\r\n");
  UseXhtml();
  WriteOutput("1", true);
  TouchBack("OUTPUT.TXT");
  WriteOutput("2", false);
  EXPECT_EQ(directory_.Read("victim"), "precious");
  for (const char* name : {"QELMTEMP.TMP", "OLDFILE.TMP", "OUTPUT.TXT.bak", "OUTPUT.TXT.1.bak"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(name)) << name;
  }
  EXPECT_EQ(directory_.Read("OUTPUT.TXT.2.bak"), "plain\r\n");
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")),
            Markup(kHeader + Entry("1", true) + Entry("2", false) + kClosing));
  EXPECT_EQ(console_.Output(), "Previous content saved as OUTPUT.TXT.2.bak.\n");
}

// The names an earlier version used in transit are ordinary names now.
TEST_F(DocumentWriter, TheOldTransitNamesCanBeTheOutputFile) {
  for (const char* name : {"OLDFILE.TMP", "QELMTEMP.TMP"}) {
    UseXhtml(name);
    for (const char* text : {"1", "2", "3"}) {
      WriteOutput(text, false);
      TouchBack(name);
    }
    EXPECT_EQ(Markup(directory_.Read(name)),
              Markup(kHeader + Entry("1", false) + Entry("2", false) + Entry("3", false) + kClosing))
        << name;
  }
  // Nothing else is left in the folder.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST_F(DocumentWriter, AnExistingBackupIsNeverOverwritten) {
  directory_.Write("OUTPUT.TXT.bak", "older");
  for (const char* backup : {"OUTPUT.TXT.1.bak", "OUTPUT.TXT.2.bak"}) {
    PlainFixtureConsole console;
    settings.outputXml = false;
    WriteOutput(backup, true);
    UseXhtml();
    WriteOutput("5", true);
    EXPECT_EQ(directory_.Read(backup), "----------------------\r\n" + std::string(backup) + "\r\n");
    EXPECT_EQ(console.Output(), "Previous content saved as " + std::string(backup) + ".\n");
    std::filesystem::remove("OUTPUT.TXT");
  }
  EXPECT_EQ(directory_.Read("OUTPUT.TXT.bak"), "older");
}

// The in-place append goes by the file's stamp; the bytes it overwrites must
// be its own closing tags all the same.
TEST_F(DocumentWriter, AFileReplacedUnderTheSameStampIsRewrittenInFull) {
  UseXhtml();
  WriteOutput("1", true);
  std::string page = directory_.Read("OUTPUT.TXT");
  auto time = std::filesystem::last_write_time("OUTPUT.TXT");
  std::string other = "<html><body></body></html>";
  other += std::string(page.size() - other.size(), ' ');
  directory_.Write("OUTPUT.TXT", other);
  std::filesystem::last_write_time("OUTPUT.TXT", time);
  WriteOutput("2", false);
  std::string written = directory_.Read("OUTPUT.TXT");
  EXPECT_EQ(Markup(written), Markup("<html><body>\r\n" + Entry("2", false) + kClosing));
  ExpectWellFormed(written);
}

TEST_F(DocumentWriter, ALinkNamedAsTheOutputFileStaysALink) {
  std::filesystem::create_directory("real");
  std::filesystem::create_symlink("real/page.xhtml", "PAGE.XHTML");
  std::filesystem::create_symlink("real/plain.txt", "PLAIN.TXT");
  UseXhtml("PAGE.XHTML");
  WriteOutput("1", true);
  TouchBack("real/page.xhtml");
  WriteOutput("2", false);
  settings.outputXml = false;
  settings.outputFileName = "PLAIN.TXT";
  WriteOutput("3", false);
  EXPECT_TRUE(std::filesystem::is_symlink("PAGE.XHTML"));
  EXPECT_TRUE(std::filesystem::is_symlink("PLAIN.TXT"));
  EXPECT_EQ(Markup(directory_.Read("real/page.xhtml")),
            Markup(kHeader + Entry("1", true) + Entry("2", false) + kClosing));
  EXPECT_EQ(directory_.Read("real/plain.txt"), "3\r\n");
}

// Two programs appending to one file at the same time: the advisory lock
// makes them take turns, entry by entry.
TEST_F(DocumentWriter, TwoWritersLoseNoEntry) {
  constexpr int kEntries = 150;
  for (bool xml : {false, true}) {
    settings.outputXml = xml;
    settings.outputFileName = "SHARED.TXT";
    std::vector<pid_t> writers;
    for (char who : {'A', 'B'}) {
      std::fflush(nullptr);
      pid_t child = fork();
      if (child == 0) {
        // A failed write switches this off.
        settings.writeToFile = true;
        for (int i = 0; i < kEntries; ++i) WriteOutput(std::string(1, who) + std::to_string(i), i % 10 == 0);
        _exit(settings.writeToFile ? 0 : 1);
      }
      writers.push_back(child);
    }
    for (pid_t writer : writers) {
      int status = 0;
      waitpid(writer, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << xml;
    }
    std::string file = directory_.Read("SHARED.TXT");
    if (xml) ExpectWellFormed(file);
    for (char who : {'A', 'B'}) {
      std::size_t at = 0;
      for (int i = 0; i < kEntries; ++i) {
        std::string mark = xml ? "<mi>" + std::string(1, who) + "</mi>\r\n<mn>" + std::to_string(i) + "</mn>"
                               : std::string(1, who) + std::to_string(i) + "\r\n";
        at = file.find(mark, at);
        ASSERT_NE(at, std::string::npos) << xml << " " << who << i;
      }
    }
    std::filesystem::remove("SHARED.TXT");
  }
  EXPECT_EQ(console_.Output(), "");
}

// A program killed while it writes: the page on disk is whole after every
// step of the writer, in place or rewritten.
TEST_F(DocumentWriter, AKillAtAnyMomentLeavesAWellFormedPage) {
  UseXhtml("KILLED.XHTML");
  for (int round = 0; round < 24; ++round) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      settings.writeToFile = true;
      for (int i = 0; settings.writeToFile; ++i) {
        WriteOutput("2^" + std::to_string(i) + "(3+|4-" + std::to_string(round) + "|)", i % 4 == 0);
        // Every third entry takes the full rewrite.
        if (i % 3 == 0) TouchBack("KILLED.XHTML");
      }
      _exit(1);
    }
    // Wait for the page to grow by a number of bytes that differs by round.
    std::uintmax_t goal =
        (std::filesystem::exists("KILLED.XHTML") ? std::filesystem::file_size("KILLED.XHTML") : 0) + 1000 +
        1733 * static_cast<std::uintmax_t>(round);
    while (!std::filesystem::exists("KILLED.XHTML") || std::filesystem::file_size("KILLED.XHTML") < goal) {
      // A writer that failed has stopped on its own.
      ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0);
      usleep(100);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ExpectWellFormed(directory_.Read("KILLED.XHTML"));
  }
}

namespace {

// A file that cannot be written: read-only for an ordinary user, immutable
// for root, whom the permission bits do not stop. False when neither works.
bool MakeUnwritable(const std::string& name) {
  std::filesystem::permissions(name, std::filesystem::perms::owner_read);
  if (geteuid() != 0) return true;
  return std::system(("chattr +i " + name + " 2>/dev/null").c_str()) == 0;
}

void MakeWritable(const std::string& name) {
  if (geteuid() == 0 && std::system(("chattr -i " + name + " 2>/dev/null").c_str()) != 0) {
    ADD_FAILURE() << "the file stays immutable: " << name;
  }
  std::filesystem::permissions(name, std::filesystem::perms::owner_all);
}

}  // namespace

TEST_F(DocumentWriter, AFileThatCannotBeWrittenIsReportedAndKeptAsItWas) {
  for (bool xml : {false, true}) {
    PlainFixtureConsole console;
    settings.outputXml = xml;
    settings.outputFileName = "OUTPUT.TXT";
    settings.writeToFile = true;
    WriteOutput("1", true);
    const std::string before = directory_.Read("OUTPUT.TXT");
    if (!MakeUnwritable("OUTPUT.TXT")) GTEST_SKIP() << "no way to make a file unwritable here";
    WriteOutput("2", false);
    MakeWritable("OUTPUT.TXT");
    EXPECT_EQ(console.Output().rfind("Error: Cannot write file OUTPUT.TXT (", 0), 0u) << console.Output();
    EXPECT_FALSE(settings.writeToFile);
    EXPECT_EQ(directory_.Read("OUTPUT.TXT"), before) << xml;
    std::filesystem::remove("OUTPUT.TXT");
  }
}

TEST_F(DocumentWriter, AFullDeviceOrAFolderInTheWayIsReported) {
  std::filesystem::create_directory("FOLDER");
  struct Case {
    std::string name;
    bool xml;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"/dev/full", false, "Error: Cannot write file /dev/full (No space left on device).\n"},
      // Reading the device would never end, and it cannot be renamed.
      {"/dev/full", true, "Error: Cannot write file /dev/full (not a regular file).\n"},
      {"FOLDER", false, "Error: Cannot write file FOLDER (Is a directory).\n"},
      {"FOLDER", true, "Error: Cannot write file FOLDER (Is a directory).\n"},
  };
  for (const Case& c : cases) {
    PlainFixtureConsole console;
    settings.outputXml = c.xml;
    settings.outputFileName = c.name;
    settings.writeToFile = true;
    WriteOutput("2+3", true);
    EXPECT_EQ(console.Output(), c.message) << c.name << " " << c.xml;
    EXPECT_FALSE(settings.writeToFile);
  }
  EXPECT_FALSE(std::filesystem::exists("QELMTEMP.TMP"));
}

// The disk fills up in the middle of an entry: the file size limit lets the
// entry's first bytes land, then refuses the rest.
TEST_F(DocumentWriter, AnEntryCutShortByAFullDiskLeavesTheDocumentWhole) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct Case {
    bool xml;
    bool touched;  // a document changed by others is rewritten in full
  };
  // An entry written in place takes room the page already has.
  for (const Case& c : std::vector<Case>{{false, false}, {true, true}}) {
    PlainFixtureConsole console;
    UseXhtml();
    settings.outputXml = c.xml;
    settings.writeToFile = true;
    std::filesystem::remove("OUTPUT.TXT");
    WriteOutput("1", true);
    const std::string before = directory_.Read("OUTPUT.TXT");
    if (c.touched) TouchBack("OUTPUT.TXT");
    rlimit tight = saved;
    tight.rlim_cur = before.size() + 20;
    setrlimit(RLIMIT_FSIZE, &tight);
    WriteOutput("----------------------2+3*4", true);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(console.Output().rfind("Error: Cannot write file ", 0), 0u) << console.Output();
    EXPECT_EQ(directory_.Read("OUTPUT.TXT"), before) << c.xml << c.touched;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "a temporary file is left";
  }
  std::signal(SIGXFSZ, SIG_DFL);
}

// The file-size limit refuses the second entry of the built program in plain
// mode: it says so once, on standard output and on standard error, goes on
// without writing, and ends with status 1 at the end of its input.
TEST_F(DocumentWriter, AFailedWriteInPlainModeFailsTheRun) {
  directory_.Write("lines", "WRITE ON\n1+1\n2+2\n3+3\n");
  ProgramProcess program({"--plain"}, "lines", "", [] {
    rlimit tight{};
    getrlimit(RLIMIT_FSIZE, &tight);
    tight.rlim_cur = 40;
    setrlimit(RLIMIT_FSIZE, &tight);
  });
  EXPECT_EQ(program.Wait(), 1);
  const std::string message = "Error: Cannot write file OUTPUT.TXT (File too large).\n";
  EXPECT_EQ(program.Output(),
            "Output to file is ON (OUTPUT.TXT).\n\n1+1\n2\n\n2+2\n" + message + "4\n\n3+3\n6\n\n");
  EXPECT_EQ(program.Errors(), message);
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), "----------------------\r\n1+1\r\n2\r\n");
}

TEST_F(DocumentWriter, ALongDocumentLineIsCopiedWhole) {
  const std::string line = std::string(70000, 'x') + "\r\n";
  directory_.Write("OUTPUT.TXT", kHeader + line + kClosing);
  UseXhtml();
  WriteOutput("1", true);
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")), Markup(kHeader + line + Entry("1", true) + kClosing));
  EXPECT_EQ(console_.Output(), "");
}

TEST_F(DocumentWriter, MessagesUseTheErrorAndTheMessageColours) {
  ScreenModel screen;
  SetConsole(&screen);
  directory_.Write("OUTPUT.TXT", "plain\r\n");
  UseXhtml();
  WriteOutput("1", true);
  settings.outputFileName = "missing/out.txt";
  WriteOutput("1", true);
  EXPECT_EQ(screen.RowText(1), "Previous content saved as OUTPUT.TXT.bak.");
  EXPECT_EQ(screen.Cell(1, 1).color, kBrown);
  EXPECT_EQ(screen.RowText(2), "Error: Cannot write file missing/out.txt (No such file or directory).");
  EXPECT_EQ(screen.Cell(1, 2).color, kMagenta);
  SetConsole(nullptr);
}

// What a real viewer makes of a written page.
TEST(DocumentInBrowser, ChromiumReadsThePageWithItsFormulas) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "chromium is not installed; the page is not checked in a browser";
  }
  PlainFixtureConsole console;
  TempDirectory directory;
  settings.outputXml = true;
  settings.outputFileName = "page.xhtml";
  const std::vector<std::string> lines = {"2(3+4)",
                                          "|-2|^2",
                                          "30\xF8"
                                          "15'",
                                          "2^3(4)",
                                          "MEAN(2,3^2)*2",
                                          "DERIV(\"X^3\",2)",
                                          "Error: Division by zero."};
  for (const std::string& line : lines) WriteOutput(line, true);

  std::string command =
      "chromium --headless --disable-gpu --disable-background-networking --no-first-run"
      " --user-data-dir=" +
      directory.Path() + "/profile" + (geteuid() == 0 ? " --no-sandbox" : "") + " --dump-dom file://" +
      directory.Path() + "/page.xhtml > dom.html 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string dom = directory.Read("dom.html");
  EXPECT_EQ(dom.find("parsererror"), std::string::npos) << dom;
  for (const char* fence : {"<mo>(</mo>", "<mo>)</mo>", "<mo>|</mo>"}) {
    EXPECT_NE(dom.find(fence), std::string::npos) << fence;
  }
  std::size_t formulas = 0;
  for (std::size_t at = dom.find("<math"); at != std::string::npos; at = dom.find("<math", at + 1))
    ++formulas;
  EXPECT_EQ(formulas, lines.size()) << dom;
  for (const char* drawn : {"<mo>\xC2\xB0</mo>", "<mo>\xC3\x97</mo>", "<mo>,</mo>", "<mtext>\"X^3\"</mtext>",
                            "<mtext>Error: Division by zero.</mtext>"}) {
    EXPECT_NE(dom.find(drawn), std::string::npos) << drawn;
  }
}
