#include "output/document_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "output/mathml.h"
#include "platform/console.h"
#include "platform/screen_model.h"
#include "shell/settings.h"
#include "test_support.h"

namespace {

const std::string kHeader =
    "<?xml version=\"1.0\"?>\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
    "<head></head>\r\n"
    "<body>\r\n";
const std::string kClosing = "</body>\r\n</html>";

std::string Entry(const std::string& text, bool separator) {
  return (separator ? "<p><hr></hr></p>\r\n" : "") +
         std::string("<p><math xmlns=\"http://www.w3.org/1998/Math/MathML\">\r\n") + ExpressionToMathML(text) +
         "</math></p>\r\n";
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
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), "----------------------\r\n2+3\r\n5\r\n----------------------\r\n1\r\n");
  EXPECT_EQ(console_.Output(), "");
}

TEST_F(DocumentWriter, FirstXhtmlEntryIntoAMissingOrEmptyFileGetsTheHeader) {
  UseXhtml();
  WriteOutput("2+3", true);
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), kHeader + Entry("2+3", true) + kClosing);

  directory_.Write("EMPTY.XHTML", "");
  UseXhtml("EMPTY.XHTML");
  WriteOutput("5", false);
  EXPECT_EQ(directory_.Read("EMPTY.XHTML"), kHeader + Entry("5", false) + kClosing);
  EXPECT_FALSE(std::filesystem::exists("QELMTEMP.TMP"));
  EXPECT_FALSE(std::filesystem::exists("OLDFILE.TMP"));
  EXPECT_FALSE(std::filesystem::exists("EMPTY.XHTML.bak"));
}

TEST_F(DocumentWriter, LaterXhtmlEntriesLandBeforeTheClosingTags) {
  UseXhtml();
  WriteOutput("2+3", true);
  WriteOutput("5", false);
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), kHeader + Entry("2+3", true) + Entry("5", false) + kClosing);
}

TEST_F(DocumentWriter, DocumentsOfOthersAreExtendedUpToTheirClosingBody) {
  struct Case {
    std::string before;
    std::string kept;
  };
  const std::string oldEntry = "<p><math xmlns=\"http://www.w3.org/1998/Math/MathML\">\r\n<mrow>\r\n<mfenced>\r\n"
                               "<mrow>\r\n<mn>1</mn>\r\n</mrow>\r\n</mfenced>\r\n</mrow>\r\n</math></p>\r\n";
  const std::string oldHeader = "<?xml version=\"1.0\"?>\r\n"
                                "<?xml-stylesheet type=\"text/xsl\" href=\"pmathml.xsl\"?>\r\n"
                                "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head></head>\r\n<body>\r\n";
  const std::vector<Case> cases = {
      // An earlier document with a stylesheet line and fenced groups.
      {oldHeader + oldEntry + "</body>\r\n</html>", oldHeader + oldEntry},
      // No closing body: every line stays, LF line ends become CR LF.
      {"<body>\n<p>kept</p>\n", "<body>\r\n<p>kept</p>\r\n"},
      // The line that holds both tags ends the copy and is not copied.
      {"<html>\r\n<body></body>\r\n</html>", "<html>\r\n"},
  };
  UseXhtml("PAGE.XHTML");
  for (const Case& c : cases) {
    directory_.Write("PAGE.XHTML", c.before);
    WriteOutput("7", false);
    EXPECT_EQ(directory_.Read("PAGE.XHTML"), c.kept + Entry("7", false) + kClosing) << c.before;
  }
  EXPECT_EQ(console_.Output(), "");
}

TEST_F(DocumentWriter, APlainTextFileSwitchedToXhtmlIsKeptAsABackup) {
  WriteOutput("2+3", true);
  UseXhtml();
  WriteOutput("5", true);
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), kHeader + Entry("5", true) + kClosing);
  EXPECT_EQ(directory_.Read("OUTPUT.TXT.bak"), "----------------------\r\n2+3\r\n");
  WriteOutput("6", false);
  EXPECT_EQ(console_.Output(), "Previous content saved as OUTPUT.TXT.bak.\n");
}

TEST_F(DocumentWriter, InPlaceAppendWritesTheBytesOfAFullRewrite) {
  std::vector<std::string> entries;
  for (int i = 0; i < 40; ++i) entries.push_back(i % 3 == 0 ? "2(3+4)^" + std::to_string(i) : "|-2|*" + std::to_string(i));

  UseXhtml("INPLACE.XHTML");
  WriteOutput(entries[0], true);
  // A folder in the way of the temporary file makes any full rewrite fail,
  // so these entries can only have been written in place.
  std::filesystem::create_directory("QELMTEMP.TMP");
  for (std::size_t i = 1; i < entries.size(); ++i) WriteOutput(entries[i], i % 3 == 0);
  std::filesystem::remove("QELMTEMP.TMP");
  EXPECT_EQ(console_.Output(), "");

  UseXhtml("REWRITTEN.XHTML");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    WriteOutput(entries[i], i % 3 == 0);
    // A file touched since the last entry is read and rewritten in full.
    std::filesystem::last_write_time("REWRITTEN.XHTML",
                                     std::filesystem::last_write_time("REWRITTEN.XHTML") - std::chrono::hours(1));
  }
  EXPECT_EQ(directory_.Read("INPLACE.XHTML"), directory_.Read("REWRITTEN.XHTML"));
}

TEST_F(DocumentWriter, AFileChangedByOthersIsReadAgain) {
  UseXhtml();
  WriteOutput("1", true);
  // Same size, other content: only the time of the change tells.
  std::string changed = kHeader + Entry("2", true) + kClosing;
  directory_.Write("OUTPUT.TXT", changed);
  std::filesystem::last_write_time("OUTPUT.TXT", std::filesystem::last_write_time("OUTPUT.TXT") + std::chrono::hours(1));
  WriteOutput("3", false);
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), kHeader + Entry("2", true) + Entry("3", false) + kClosing);
}

TEST_F(DocumentWriter, AFailedWriteIsReportedOnceAndSwitchesWritingOff) {
  for (bool xml : {false, true}) {
    PlainFixtureConsole console;
    settings.outputXml = xml;
    settings.outputFileName = "missing/out.txt";
    settings.writeToFile = true;
    WriteOutput("2+3", true);
    EXPECT_EQ(console.Output(), "Error: Cannot write file missing/out.txt (No such file or directory).\n") << xml;
    EXPECT_FALSE(settings.writeToFile) << xml;
  }
}

TEST_F(DocumentWriter, AFailedRewriteLeavesTheOldDocumentInPlace) {
  const std::string old = kHeader + Entry("1", true) + kClosing;
  struct Case {
    std::string blocker;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"QELMTEMP.TMP", "Error: Cannot write file QELMTEMP.TMP (Is a directory).\n"},
      {"OLDFILE.TMP", "Error: Cannot write file OUTPUT.TXT (Is a directory).\n"},
  };
  for (const Case& c : cases) {
    PlainFixtureConsole console;
    UseXhtml();
    directory_.Write("OUTPUT.TXT", old);
    std::filesystem::create_directory(c.blocker);
    WriteOutput("2", false);
    EXPECT_EQ(console.Output(), c.message) << c.blocker;
    EXPECT_EQ(directory_.Read("OUTPUT.TXT"), old) << c.blocker;
    std::filesystem::remove(c.blocker);
    EXPECT_FALSE(std::filesystem::exists("QELMTEMP.TMP")) << c.blocker;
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
  if (geteuid() == 0) std::system(("chattr -i " + name + " 2>/dev/null").c_str());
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
  for (bool touched : {false, true}) {
    PlainFixtureConsole console;
    UseXhtml();
    settings.writeToFile = true;
    std::filesystem::remove("OUTPUT.TXT");
    WriteOutput("1", true);
    const std::string before = directory_.Read("OUTPUT.TXT");
    // A document changed by others is rewritten in full, through the temporary file.
    if (touched) {
      std::filesystem::last_write_time("OUTPUT.TXT", std::filesystem::last_write_time("OUTPUT.TXT") - std::chrono::hours(1));
    }
    rlimit tight = saved;
    tight.rlim_cur = before.size() + 20;
    setrlimit(RLIMIT_FSIZE, &tight);
    WriteOutput("2+3*4", false);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(console.Output().rfind("Error: Cannot write file ", 0), 0u) << console.Output();
    EXPECT_EQ(directory_.Read("OUTPUT.TXT"), before) << touched;
    EXPECT_FALSE(std::filesystem::exists("QELMTEMP.TMP")) << touched;
  }
  std::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(DocumentWriter, ADocumentLineTooLongToCopyStopsTheEntry) {
  const std::string old = kHeader + std::string(70000, 'x') + "\r\n" + kClosing;
  directory_.Write("OUTPUT.TXT", old);
  UseXhtml();
  settings.writeToFile = true;
  WriteOutput("1", true);
  EXPECT_EQ(console_.Output(), "Error: Cannot write file OUTPUT.TXT (a line is too long to be copied).\n");
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), old);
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
TEST(DocumentInBrowser, ChromiumDrawsTheFormulasWithTheirFences) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "chromium is not installed; the page is not checked in a browser";
  }
  PlainFixtureConsole console;
  TempDirectory directory;
  settings.outputXml = true;
  settings.outputFileName = "page.xhtml";
  for (const char* line : {"2(3+4)", "|-2|^2", "30\xF8" "15'"}) WriteOutput(line, true);

  std::string command = "chromium --headless --disable-gpu --disable-background-networking --no-first-run"
                        " --user-data-dir=" + directory.Path() + "/profile" +
                        (geteuid() == 0 ? " --no-sandbox" : "") + " --dump-dom file://" + directory.Path() +
                        "/page.xhtml > dom.html 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string dom = directory.Read("dom.html");
  EXPECT_EQ(dom.find("parsererror"), std::string::npos) << dom;
  for (const char* fence : {"<mo>(</mo>", "<mo>)</mo>", "<mo>|</mo>"}) {
    EXPECT_NE(dom.find(fence), std::string::npos) << fence;
  }
  std::size_t formulas = 0;
  for (std::size_t at = dom.find("<math"); at != std::string::npos; at = dom.find("<math", at + 1)) ++formulas;
  EXPECT_EQ(formulas, 3u) << dom;
  EXPECT_NE(dom.find("<mtext>o</mtext>"), std::string::npos) << dom;
}
