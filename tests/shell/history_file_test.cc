#include "shell/history_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/history.h"
#include "test_support.h"

namespace {

// A fresh folder and history; the file is "state/history" in the folder.
class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override { ResetHistory(); }
  void TearDown() override { ResetHistory(); }

  // Adds the entries as one program's save; false with the reason noted.
  bool Save(const std::vector<HistoryEntry>& added) {
    std::string error;
    bool saved = SaveHistory(path_, added, error);
    EXPECT_EQ(saved, error.empty()) << error;
    error_ = error;
    return saved;
  }
  // The lines the history holds after loading the file.
  std::vector<std::string> Loaded() {
    ResetHistory();
    std::string error;
    EXPECT_TRUE(LoadHistory(path_, error)) << error;
    return std::vector<std::string>(history.slots.begin() + 1, history.slots.begin() + history.count);
  }

  TempDirectory directory_;
  const std::string path_ = directory_.Path() + "/state/history";
  std::string error_;
};

using Lines = std::vector<std::string>;

}  // namespace

// Each save reads the file again and merges: the lines of all programs stay,
// in the order they were entered, whichever saved first.
TEST_F(HistoryFile, ProgramsSharingTheFileKeepAllTheirLinesInTheOrderEntered) {
  ASSERT_TRUE(Save({{100, "1+1"}}));
  ASSERT_TRUE(Save({{300, "3"}, {310, "4"}}));
  ASSERT_TRUE(Save({{200, "22+2"}}));  // entered earlier, saved late
  EXPECT_EQ(Loaded(), (Lines{"1+1", "22+2", "3", "4"}));
  EXPECT_EQ(directory_.Read("state/history"), "#100\n1+1\n#200\n22+2\n#300\n3\n#310\n4\n");
  // The file and the folder it made are the owner's alone.
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status("state/history").permissions(), perms::owner_read | perms::owner_write);
  EXPECT_EQ(std::filesystem::status("state").permissions(), perms::owner_all);
}

TEST_F(HistoryFile, ALineEqualToTheOneBeforeItIsStoredOnce) {
  ASSERT_TRUE(Save({{100, "1+1"}, {200, "1+1"}, {300, "2"}}));
  ASSERT_TRUE(Save({{400, "2"}, {500, "1+1"}}));
  EXPECT_EQ(Loaded(), (Lines{"1+1", "2", "1+1"}));
}

// A file of an older version has no times: its lines come first, in their
// order; lines the prompt could not take are dropped, one a character
// longer than its 234 among them.
TEST_F(HistoryFile, LinesWithoutTimesComeFirstAndUntypedLinesAreDropped) {
  const std::string longest(234, '7');
  std::filesystem::create_directory("state");
  directory_.Write("state/history", "old 1\r\nbad\x01line\n#12x\n" + longest + "\n" + longest + "8\nold 2\n");
  EXPECT_EQ(Loaded(), (Lines{"old 1", longest, "old 2"}));
  ASSERT_TRUE(Save({{5, "new"}}));
  EXPECT_EQ(directory_.Read("state/history"), "old 1\n" + longest + "\nold 2\n#5\nnew\n");
}

// A file edited by hand: a line without a time of its own takes the time
// of the line before it, and so keeps its place after that line.
TEST_F(HistoryFile, ALineWithoutATimeStaysAfterTheLineBeforeIt) {
  std::filesystem::create_directory("state");
  directory_.Write("state/history", "#100\nfirst\nsecond\n#300\nthird\n");
  ASSERT_TRUE(Save({{200, "new"}}));
  EXPECT_EQ(directory_.Read("state/history"), "#100\nfirst\n#100\nsecond\n#200\nnew\n#300\nthird\n");
}

TEST_F(HistoryFile, TheFileKeepsTheNewestNinetyNineLines) {
  std::vector<HistoryEntry> many;
  for (int i = 1; i <= 120; ++i) many.push_back({i, std::to_string(i)});
  ASSERT_TRUE(Save({many.begin(), many.begin() + 90}));
  ASSERT_TRUE(Save({many.begin() + 90, many.end()}));
  Lines loaded = Loaded();
  ASSERT_EQ(loaded.size(), 99u);
  EXPECT_EQ(loaded.front(), "22");
  EXPECT_EQ(loaded.back(), "120");
}

// A file far larger than a history is read from near its end only.
TEST_F(HistoryFile, AHugeFileGivesItsNewestLines) {
  std::filesystem::create_directory("state");
  std::string huge;
  while (huge.size() < (3 << 20)) huge += "1+1\n2+2\n";
  directory_.Write("state/history", huge + "#7\nlast\n");
  Lines loaded = Loaded();
  ASSERT_EQ(loaded.size(), 99u);
  EXPECT_EQ(loaded.back(), "last");
}

// The new file is made exclusively under a name of its own and renamed into
// place: a link planted at any name the writer uses is never followed.
TEST_F(HistoryFile, LinksPlantedAtItsNamesAreNotFollowed) {
  directory_.Write("victim", "precious\n");
  std::filesystem::create_directory("state");
  std::filesystem::create_symlink(directory_.Path() + "/victim", "state/history.new");
  ASSERT_TRUE(Save({{1, "1+1"}}));
  EXPECT_EQ(directory_.Read("victim"), "precious\n");
  EXPECT_TRUE(std::filesystem::is_symlink("state/history.new"));
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("state")) files += !entry.is_symlink();
  EXPECT_EQ(files, 1u) << "a temporary file is left";

  // A link at the file's own name, to a file or to none: the history is not
  // kept through it, and says why.
  for (const char* target : {"nowhere", "victim"}) {
    std::filesystem::remove("state/history");
    std::filesystem::create_symlink(directory_.Path() + "/" + target, "state/history");
    EXPECT_FALSE(Save({{2, "2+2"}})) << target;
    EXPECT_EQ(error_, "Too many levels of symbolic links") << target;
    EXPECT_TRUE(std::filesystem::is_symlink("state/history")) << target;
  }
  EXPECT_EQ(directory_.Read("victim"), "precious\n");
  EXPECT_FALSE(std::filesystem::exists("nowhere"));
  std::string error;
  EXPECT_FALSE(LoadHistory(path_, error));
  EXPECT_EQ(error, "Too many levels of symbolic links");
}

// A pipe at the name is no history, and opening it does not wait.
TEST_F(HistoryFile, APipeAtItsNameIsRefused) {
  std::filesystem::create_directory("state");
  ASSERT_EQ(mkfifo("state/history", 0600), 0);
  std::string error;
  EXPECT_FALSE(LoadHistory(path_, error));
  EXPECT_EQ(error, "not a regular file");
  EXPECT_FALSE(Save({{1, "1+1"}}));
}

// Two programs saving at the same moments: the lock makes them take turns,
// and no line of either is lost.
TEST_F(HistoryFile, TwoProgramsSavingAtOnceLoseNoLine) {
  constexpr int kLines = 40;
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = fork();
    if (children[child] == 0) {
      std::string error;
      for (int i = 0; i < kLines; ++i) {
        std::string line = std::to_string(child) + "+" + std::to_string(i);
        if (!SaveHistory(path_, {{1000 + i, line}}, error)) _exit(1);
      }
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
  }
  Lines loaded = Loaded();
  EXPECT_EQ(loaded.size(), 2u * kLines);
  for (int child = 0; child < 2; ++child) {
    std::size_t last = 0;
    for (int i = 0; i < kLines; ++i) {
      std::string line = std::to_string(child) + "+" + std::to_string(i);
      auto at = std::find(loaded.begin(), loaded.end(), line);
      ASSERT_NE(at, loaded.end()) << line;
      EXPECT_GE(static_cast<std::size_t>(at - loaded.begin()), last) << line;
      last = static_cast<std::size_t>(at - loaded.begin());
    }
  }
}
