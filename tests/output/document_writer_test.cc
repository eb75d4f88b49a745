#include "output/document_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "output/page_markup.h"
#include "output/run_line.h"
#include "output/xml_tree.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/screen_model.h"
#include "test_support.h"
#include "vars/settings.h"

namespace {

constexpr CalendarDate kToday{2024, 3, 5};
const std::string kClosing = "</body>\r\n</html>";

std::string Header() { return PageStart(kToday); }

// A record of formulas, one an entry.
OutputRecord Formulas(const std::vector<std::string>& texts) {
  OutputRecord record;
  for (const std::string& text : texts)
    record.push_back(RecordEntry{RecordEntry::Kind::kFormula, text, "", ""});
  return record;
}

void Write(const std::vector<std::string>& texts) { WriteRecord(Formulas(texts)); }

std::string Entry(const std::vector<std::string>& texts) { return XhtmlRecord(Formulas(texts)); }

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

// The files of the working folder, by name.
std::vector<std::string> FolderFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A temporary directory, a fresh program state and a fixed date, with the
// output file in the XHTML form or as plain text.
class DocumentWriter : public ::testing::Test {
 protected:
  DocumentWriter() {
    SetDateForTesting([] { return kToday; });
  }
  ~DocumentWriter() override { SetDateForTesting(nullptr); }

  void UseXhtml(const std::string& name = "OUTPUT.TXT") {
    settings.outputXml = true;
    settings.outputFileName = name;
  }

  PlainFixtureConsole console_;
  TempDirectory directory_;
};

}  // namespace

TEST_F(DocumentWriter, APlainRecordIsASeparatorAndALinePerEntry) {
  Write({"2+3", "5"});
  WriteRecord({{RecordEntry::Kind::kFormula, "2*3", "AREA", ""},
               {RecordEntry::Kind::kFormula, "6", "", ""},
               {RecordEntry::Kind::kError, "Error: Division by zero.", "", ""}});
  WriteRecord({{RecordEntry::Kind::kNote, "Exercise 2,  part b", "", ""}});
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"),
            "----------------------\r\n2+3\r\n5\r\n"
            "----------------------\r\nAREA = 2*3\r\n6\r\nError: Division by zero.\r\n"
            "----------------------\r\nExercise 2,  part b\r\n");
  EXPECT_EQ(console_.Output(), "");
}

TEST_F(DocumentWriter, FirstXhtmlRecordIntoAMissingOrEmptyFileGetsTheHeader) {
  UseXhtml();
  Write({"2+3", "5"});
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")), Markup(Header() + Entry({"2+3", "5"}) + kClosing));

  directory_.Write("EMPTY.XHTML", "");
  UseXhtml("EMPTY.XHTML");
  Write({"5"});
  EXPECT_EQ(Markup(directory_.Read("EMPTY.XHTML")), Markup(Header() + Entry({"5"}) + kClosing));
  EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"EMPTY.XHTML", "OUTPUT.TXT"}));
}

TEST_F(DocumentWriter, LaterXhtmlRecordsLandBeforeTheClosingTags) {
  UseXhtml();
  Write({"2+3", "5"});
  Write({"7"});
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")),
            Markup(Header() + Entry({"2+3", "5"}) + Entry({"7"}) + kClosing));
}

TEST_F(DocumentWriter, DocumentsOfOthersAreExtendedUpToTheirClosingBody) {
  struct Case {
    std::string before;
    std::string kept;
  };
  const std::string oldEntry =
      "<p><hr></hr></p>\r\n<p><math xmlns=\"http://www.w3.org/1998/Math/MathML\">\r\n<mrow>\r\n<mfenced>\r\n"
      "<mrow>\r\n<mn>1</mn>\r\n</mrow>\r\n</mfenced>\r\n</mrow>\r\n</math></p>\r\n";
  const std::string stylesheet = "<?xml-stylesheet type=\"text/xsl\" href=\"pmathml.xsl\"?>\r\n";
  const std::string html = "<?xml version=\"1.0\"?>\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n";
  const std::string ownHead = "<head><title>Homework 3</title></head>\r\n";
  const std::vector<Case> cases = {
      // A page of an earlier version gets the head; its stylesheet line,
      // which names a file that is not there, goes with the old head.
      {html.substr(0, 23) + stylesheet + html.substr(23) + "<head></head>\r\n<body>\r\n" + oldEntry +
           "</body>\r\n</html>",
       html + PageHead(kToday) + "<body>\r\n" + oldEntry},
      {html + "<head></head>\r\n<body>\r\n" + oldEntry + "</body>\r\n</html>",
       html + PageHead(kToday) + "<body>\r\n" + oldEntry},
      // A head edited by hand stays, and so does the rest of its prolog.
      {html.substr(0, 23) + stylesheet + html.substr(23) + ownHead + "<body>\r\n</body>\r\n</html>",
       html.substr(0, 23) + stylesheet + html.substr(23) + ownHead + "<body>\r\n"},
      // No closing body: every line stays, LF line ends become CR LF.
      {"<body>\n<p>kept</p>\n", "<body>\r\n<p>kept</p>\r\n"},
      // The line that holds both tags ends the copy; its opening tag stays.
      {"<html>\r\n<body></body>\r\n</html>", "<html>\r\n<body>\r\n"},
  };
  UseXhtml("PAGE.XHTML");
  for (const Case& c : cases) {
    directory_.Write("PAGE.XHTML", c.before);
    Write({"7"});
    EXPECT_EQ(Markup(directory_.Read("PAGE.XHTML")), Markup(c.kept + Entry({"7"}) + kClosing)) << c.before;
  }
  EXPECT_EQ(console_.Output(), "");
}

TEST_F(DocumentWriter, APlainTextFileSwitchedToXhtmlIsKeptAsABackup) {
  Write({"2+3"});
  UseXhtml();
  Write({"5"});
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")), Markup(Header() + Entry({"5"}) + kClosing));
  EXPECT_EQ(directory_.Read("OUTPUT.TXT.bak"), "----------------------\r\n2+3\r\n");
  Write({"6"});
  EXPECT_EQ(console_.Output(), "Previous content saved as OUTPUT.TXT.bak.\n");
}

TEST_F(DocumentWriter, InPlaceAppendWritesTheMarkupOfAFullRewrite) {
  std::vector<std::vector<std::string>> records;
  for (int i = 0; i < 40; ++i) {
    records.push_back(i % 3 == 0 ? std::vector<std::string>{"2(3+4)^" + std::to_string(i), "2*7^3", "686"}
                                 : std::vector<std::string>{"|-2|*" + std::to_string(i)});
  }
  UseXhtml("INPLACE.XHTML");
  Write(records[0]);
  // A record written in place goes into the room and keeps the page's size;
  // a full rewrite makes the page grow. The room runs out now and then.
  int inPlace = 0;
  for (std::size_t i = 1; i < records.size(); ++i) {
    std::uintmax_t before = std::filesystem::file_size("INPLACE.XHTML");
    Write(records[i]);
    inPlace += std::filesystem::file_size("INPLACE.XHTML") == before;
  }
  EXPECT_GT(inPlace, 30);
  EXPECT_EQ(console_.Output(), "");

  UseXhtml("REWRITTEN.XHTML");
  for (const std::vector<std::string>& record : records) {
    Write(record);
    TouchBack("REWRITTEN.XHTML");
  }
  EXPECT_EQ(Markup(directory_.Read("INPLACE.XHTML")), Markup(directory_.Read("REWRITTEN.XHTML")));
}

TEST_F(DocumentWriter, AFileChangedByOthersIsReadAgain) {
  UseXhtml();
  Write({"1"});
  // Same size, other content: only the time of the change tells.
  std::string changed = Header() + Entry({"2"}) + kClosing;
  directory_.Write("OUTPUT.TXT", changed);
  std::filesystem::last_write_time("OUTPUT.TXT",
                                   std::filesystem::last_write_time("OUTPUT.TXT") + std::chrono::hours(1));
  Write({"3"});
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")), Markup(Header() + Entry({"2"}) + Entry({"3"}) + kClosing));
}

TEST_F(DocumentWriter, AFailedWriteIsReportedOnceAndSwitchesWritingOff) {
  for (bool xml : {false, true}) {
    PlainFixtureConsole console;
    settings.outputXml = xml;
    settings.outputFileName = "missing/out.txt";
    settings.writeToFile = true;
    Write({"2+3", "5"});
    EXPECT_EQ(console.Output(), "Error: Cannot write file missing/out.txt (No such file or directory).\n")
        << xml;
    EXPECT_FALSE(settings.writeToFile) << xml;
  }
}

// Links planted at the names the writer uses (the names of earlier
// versions and one of the temporary files' among them) would lead it to
// overwrite another file.
TEST_F(DocumentWriter, LinksPlantedAtTheWritersNamesAreNotFollowed) {
  directory_.Write("victim", "precious");
  const std::vector<std::string> links = {"QELMTEMP.TMP", "OLDFILE.TMP", "OUTPUT.TXT.bak", "OUTPUT.TXT.1.bak",
                                          "qelmath-tmp.OUTPUT.TXT.AbC123"};
  for (const std::string& name : links) std::filesystem::create_symlink("victim", name);
  directory_.Write("OUTPUT.TXT", "plain\r\n");
  UseXhtml();
  Write({"1"});
  TouchBack("OUTPUT.TXT");
  Write({"2"});
  EXPECT_EQ(directory_.Read("victim"), "precious");
  for (const std::string& name : links) EXPECT_TRUE(std::filesystem::is_symlink(name)) << name;
  EXPECT_EQ(directory_.Read("OUTPUT.TXT.2.bak"), "plain\r\n");
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")), Markup(Header() + Entry({"1"}) + Entry({"2"}) + kClosing));
  EXPECT_EQ(console_.Output(), "Previous content saved as OUTPUT.TXT.2.bak.\n");
}

// The names an earlier version used in transit are ordinary names now.
TEST_F(DocumentWriter, TheOldTransitNamesCanBeTheOutputFile) {
  for (const char* name : {"OLDFILE.TMP", "QELMTEMP.TMP"}) {
    UseXhtml(name);
    for (const char* text : {"1", "2", "3"}) {
      Write({text});
      TouchBack(name);
    }
    EXPECT_EQ(Markup(directory_.Read(name)),
              Markup(Header() + Entry({"1"}) + Entry({"2"}) + Entry({"3"}) + kClosing))
        << name;
  }
  // Nothing else is left in the folder.
  EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"OLDFILE.TMP", "QELMTEMP.TMP"}));
}

TEST_F(DocumentWriter, AnExistingBackupIsNeverOverwritten) {
  directory_.Write("OUTPUT.TXT.bak", "older");
  for (const char* backup : {"OUTPUT.TXT.1.bak", "OUTPUT.TXT.2.bak"}) {
    PlainFixtureConsole console;
    settings.outputXml = false;
    Write({backup});
    UseXhtml();
    Write({"5"});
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
  Write({"1"});
  std::string page = directory_.Read("OUTPUT.TXT");
  auto time = std::filesystem::last_write_time("OUTPUT.TXT");
  std::string other = "<html><body></body></html>";
  other += std::string(page.size() - other.size(), ' ');
  directory_.Write("OUTPUT.TXT", other);
  std::filesystem::last_write_time("OUTPUT.TXT", time);
  Write({"2"});
  std::string written = directory_.Read("OUTPUT.TXT");
  EXPECT_EQ(Markup(written), Markup("<html><body>\r\n" + Entry({"2"}) + kClosing));
  ExpectWellFormed(written);
}

TEST_F(DocumentWriter, ALinkNamedAsTheOutputFileStaysALink) {
  std::filesystem::create_directory("real");
  std::filesystem::create_symlink("real/page.xhtml", "PAGE.XHTML");
  std::filesystem::create_symlink("real/plain.txt", "PLAIN.TXT");
  UseXhtml("PAGE.XHTML");
  Write({"1"});
  TouchBack("real/page.xhtml");
  Write({"2"});
  settings.outputXml = false;
  settings.outputFileName = "PLAIN.TXT";
  Write({"3"});
  EXPECT_TRUE(std::filesystem::is_symlink("PAGE.XHTML"));
  EXPECT_TRUE(std::filesystem::is_symlink("PLAIN.TXT"));
  EXPECT_EQ(Markup(directory_.Read("real/page.xhtml")),
            Markup(Header() + Entry({"1"}) + Entry({"2"}) + kClosing));
  EXPECT_EQ(directory_.Read("real/plain.txt"), "----------------------\r\n3\r\n");
}

namespace {

// The lines of each record of a plain output file, separators left out.
std::vector<std::vector<std::string>> PlainRecords(const std::string& file) {
  std::vector<std::vector<std::string>> records;
  std::size_t at = 0;
  while (at < file.size()) {
    std::size_t end = file.find("\r\n", at);
    std::string line = file.substr(at, end - at);
    at = end + 2;
    if (line == "----------------------") {
      records.emplace_back();
    } else if (!records.empty()) {
      records.back().push_back(line);
    }
  }
  return records;
}

// The texts of each record of a page: every paragraph's, a formula's being
// the alternative texts of its pieces.
std::vector<std::vector<std::string>> PageRecords(const XmlNode& page) {
  std::vector<const XmlNode*> divisions;
  FindElements(page, "div", divisions);
  std::vector<std::vector<std::string>> records;
  for (const XmlNode* division : divisions) {
    records.emplace_back();
    std::vector<const XmlNode*> paragraphs;
    FindElements(*division, "p", paragraphs);
    for (const XmlNode* paragraph : paragraphs) {
      std::string text;
      for (const XmlNode& child : paragraph->children) {
        text += child.tag.empty() ? child.text : "";
        for (const auto& [name, value] : child.attributes) text += name == "alttext" ? value : "";
      }
      records.back().push_back(text);
    }
  }
  return records;
}

// Writer `who`'s evaluation `i`: a sum of four steps that names both.
std::string Evaluation(int who, int i) {
  return std::to_string(who) + "000000+" + std::to_string(i) + "*2+1";
}

}  // namespace

// Programs evaluating into one file at the same time: each evaluation is one
// record, written under the lock, so no other program's lines come between
// its expression and its result.
TEST_F(DocumentWriter, ThreeWritersKeepEveryEvaluationWhole) {
  constexpr int kWriters = 3;
  constexpr int kEvaluations = 400;
  // The records each evaluation makes, written by one program alone.
  std::map<std::string, std::vector<std::string>> expected;
  settings.quiet = true;
  settings.writeToFile = true;
  settings.outputFileName = "ALONE.TXT";
  for (int who = 1; who <= kWriters; ++who) {
    for (int i = 0; i < kEvaluations; ++i) RunLinePipeline(Evaluation(who, i));
  }
  for (const std::vector<std::string>& record : PlainRecords(directory_.Read("ALONE.TXT"))) {
    ASSERT_EQ(record.size(), 4u);
    expected[record.front()] = record;
  }
  ASSERT_EQ(expected.size(), std::size_t{kWriters * kEvaluations});

  for (bool xml : {false, true}) {
    settings.outputXml = xml;
    settings.outputFileName = "SHARED.TXT";
    std::vector<pid_t> writers;
    for (int who = 1; who <= kWriters; ++who) {
      std::fflush(nullptr);
      pid_t child = fork();
      if (child == 0) {
        // A failed write switches this off.
        settings.writeToFile = true;
        for (int i = 0; i < kEvaluations; ++i) RunLinePipeline(Evaluation(who, i));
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
    std::vector<std::vector<std::string>> records;
    if (xml) {
      XmlNode page;
      std::string error;
      ASSERT_TRUE(ReadXml(file, page, error)) << error;
      records = PageRecords(page);
    } else {
      records = PlainRecords(file);
    }
    EXPECT_EQ(records.size(), expected.size()) << xml;
    std::map<std::string, int> seen;
    for (const std::vector<std::string>& record : records) {
      ASSERT_FALSE(record.empty()) << xml;
      EXPECT_EQ(record, expected[record.front()]) << xml;
      ++seen[record.front()];
    }
    EXPECT_EQ(seen.size(), expected.size()) << xml;
    std::filesystem::remove("SHARED.TXT");
  }
  EXPECT_EQ(console_.Output(), "");
}

namespace {

// The runs of 64 blanks or more in a page: its rooms.
std::vector<std::size_t> Rooms(const std::string& page) {
  std::vector<std::size_t> rooms;
  for (std::size_t at = page.find(' '); at != std::string::npos; at = page.find(' ', at)) {
    std::size_t end = std::min(page.find_first_not_of(' ', at), page.size());
    if (end - at >= 64) rooms.push_back(end - at);
    at = end;
  }
  return rooms;
}

}  // namespace

// A program killed while it writes: the page on disk is whole after every
// step of the writer, in place or rewritten. The next program to write it
// takes away what the killed ones left: the marks in the room, the record
// that was going in, their temporary files.
TEST_F(DocumentWriter, AKillAtAnyMomentLeavesAWellFormedPageThatTheNextWriterTidies) {
  UseXhtml("KILLED.XHTML");
  for (int round = 0; round < 24; ++round) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      settings.writeToFile = true;
      for (int i = 0; settings.writeToFile; ++i) {
        const std::string expression = "2^" + std::to_string(i) + "(3+|4-" + std::to_string(round) + "|)";
        Write(i % 4 == 0 ? std::vector<std::string>{expression} : std::vector<std::string>{expression, "7"});
        // Every third record takes the full rewrite.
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
  TouchBack("KILLED.XHTML");
  Write({"1+1", "2"});
  const std::string page = directory_.Read("KILLED.XHTML");
  ExpectWellFormed(page);
  EXPECT_EQ(page.find("<!--"), std::string::npos);
  EXPECT_EQ(page.find("-->"), std::string::npos);
  const std::size_t content = page.size() - Rooms(page).front() - std::string("\r\n" + kClosing).size();
  EXPECT_EQ(Rooms(page), std::vector<std::size_t>{std::max<std::size_t>(4096, content / 4)});
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{"KILLED.XHTML"});
}

TEST_F(DocumentWriter, OnlyTemporaryFilesThatNoWriterHoldsAreRemoved) {
  UseXhtml("PAGE.XHTML");
  Write({"1"});
  const std::vector<std::string> abandoned = {"qelmath-tmp.PAGE.XHTML.a1B2c3",
                                              "qelmath-tmp.PAGE.XHTML.zzzzzz"};
  for (const std::string& name : abandoned) directory_.Write(name, std::string(10000, 'x'));
  // Another program's temporary file, still being written; names that are
  // no temporary file of this page; a folder under the temporary name.
  const std::string held = "qelmath-tmp.PAGE.XHTML.Held00";
  directory_.Write(held, "");
  const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  const std::vector<std::string> others = {"PAGE.XHTML.a1B2c3", "qelmath-tmp.OTHER.XHTML.a1B2c3",
                                           "qelmath-tmp.PAGE.XHTML.a1B2c", "qelmath-tmp.PAGE.XHTML.a1B2c3d",
                                           "qelmath-tmp.PAGE.XHTML.a-B2c3"};
  for (const std::string& name : others) directory_.Write(name, "mine");
  std::filesystem::create_directory("qelmath-tmp.PAGE.XHTML.folder");
  TouchBack("PAGE.XHTML");
  Write({"2"});
  close(holder);
  for (const std::string& name : abandoned) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(std::filesystem::exists(held));
  for (const std::string& name : others) EXPECT_EQ(directory_.Read(name), "mine") << name;
  EXPECT_TRUE(std::filesystem::is_directory("qelmath-tmp.PAGE.XHTML.folder"));
  EXPECT_EQ(Markup(directory_.Read("PAGE.XHTML")), Markup(Header() + Entry({"1"}) + Entry({"2"}) + kClosing));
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
    Write({"1"});
    const std::string before = directory_.Read("OUTPUT.TXT");
    if (!MakeUnwritable("OUTPUT.TXT")) GTEST_SKIP() << "no way to make a file unwritable here";
    Write({"2"});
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
    Write({"2+3"});
    EXPECT_EQ(console.Output(), c.message) << c.name << " " << c.xml;
    EXPECT_FALSE(settings.writeToFile);
  }
  EXPECT_FALSE(std::filesystem::exists("QELMTEMP.TMP"));
}

// The disk fills up in the middle of a record: the file size limit lets the
// record's first bytes land, then refuses the rest.
TEST_F(DocumentWriter, ARecordCutShortByAFullDiskLeavesTheDocumentWhole) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct Case {
    bool xml;
    bool touched;  // a document changed by others is rewritten in full
  };
  // A record written in place takes room the page already has.
  for (const Case& c : std::vector<Case>{{false, false}, {true, true}}) {
    PlainFixtureConsole console;
    UseXhtml();
    settings.outputXml = c.xml;
    settings.writeToFile = true;
    std::filesystem::remove("OUTPUT.TXT");
    Write({"1"});
    const std::string before = directory_.Read("OUTPUT.TXT");
    if (c.touched) TouchBack("OUTPUT.TXT");
    rlimit tight = saved;
    tight.rlim_cur = before.size() + 20;
    setrlimit(RLIMIT_FSIZE, &tight);
    Write({"----------------------2+3*4", "14"});
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(console.Output().rfind("Error: Cannot write file ", 0), 0u) << console.Output();
    EXPECT_EQ(directory_.Read("OUTPUT.TXT"), before) << c.xml << c.touched;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "a temporary file is left";
  }
  std::signal(SIGXFSZ, SIG_DFL);
}

// The file-size limit refuses the second record of the built program in
// plain mode: it says so once, on standard output and on standard error,
// goes on without writing, and ends with status 1 at the end of its input.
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
            "Output to file is ON (OUTPUT.TXT).\n\n1+1\n2\n\n2+2\n4\n" + message + "\n3+3\n6\n\n");
  EXPECT_EQ(program.Errors(), message);
  EXPECT_EQ(directory_.Read("OUTPUT.TXT"), "----------------------\r\n1+1\r\n2\r\n");
}

TEST_F(DocumentWriter, ALongDocumentLineIsCopiedWhole) {
  const std::string line = std::string(70000, 'x') + "\r\n";
  directory_.Write("OUTPUT.TXT", Header() + line + kClosing);
  UseXhtml();
  Write({"1"});
  EXPECT_EQ(Markup(directory_.Read("OUTPUT.TXT")), Markup(Header() + line + Entry({"1"}) + kClosing));
  EXPECT_EQ(console_.Output(), "");
}

// Read byte for byte up to the room: the empty lines of the user's own body
// stay, and a rewrite adds none of its own.
TEST_F(DocumentWriter, FullRewritesKeepTheBodysEmptyLinesAndAddNone) {
  const std::string own = "<p>mine</p>\r\n\r\n<p>also mine</p>\r\n";
  directory_.Write("PAGE.XHTML", Header() + own + kClosing);
  UseXhtml("PAGE.XHTML");
  for (const char* text : {"1", "2", "3"}) {
    Write({text});
    TouchBack("PAGE.XHTML");
  }
  const std::string page = directory_.Read("PAGE.XHTML");
  EXPECT_EQ(page.substr(0, page.find(std::string(64, ' '))),
            Header() + own + Entry({"1"}) + Entry({"2"}) + Entry({"3"}));
}

// The rewritten page is a new file put in the old one's place: it takes the
// old one's mode, not the owner-only mode of a temporary file.
TEST_F(DocumentWriter, ARewrittenPageKeepsTheModeOfTheFileItReplaces) {
  using std::filesystem::perms;
  struct Case {
    std::string name;
    std::optional<perms> before;  // none: the writer makes the file
    perms after;
  };
  const perms readable = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
  const std::vector<Case> cases = {
      {"NEW.XHTML", std::nullopt, readable},
      {"SHARED.XHTML", readable | perms::group_write, readable | perms::group_write},
  };
  const mode_t saved = umask(022);
  for (const Case& c : cases) {
    if (c.before) {
      directory_.Write(c.name, Header() + kClosing);
      std::filesystem::permissions(c.name, *c.before);
    }
    UseXhtml(c.name);
    Write({"1"});
    TouchBack(c.name);
    Write({"2"});
    EXPECT_EQ(std::filesystem::status(c.name).permissions(), c.after) << c.name;
  }
  umask(saved);
}

TEST_F(DocumentWriter, MessagesUseTheErrorAndTheMessageColours) {
  ScreenModel screen;
  SetConsole(&screen);
  directory_.Write("OUTPUT.TXT", "plain\r\n");
  UseXhtml();
  Write({"1"});
  settings.outputFileName = "missing/out.txt";
  Write({"1"});
  EXPECT_EQ(screen.RowText(1), "Previous content saved as OUTPUT.TXT.bak.");
  EXPECT_EQ(screen.Cell(1, 1).color, kBrown);
  EXPECT_EQ(screen.RowText(2), "Error: Cannot write file missing/out.txt (No such file or directory).");
  EXPECT_EQ(screen.Cell(1, 2).color, kMagenta);
  SetConsole(nullptr);
}
