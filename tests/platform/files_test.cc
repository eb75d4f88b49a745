#include "platform/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

constexpr char kNoSuchFile[] = "No such file or directory";

std::vector<std::string> ReadAllLines(const std::string& name) {
  TextReader reader;
  std::string error;
  EXPECT_TRUE(reader.Open(name, error)) << error;
  std::vector<std::string> lines;
  std::string line;
  while (!reader.AtEnd()) {
    EXPECT_TRUE(reader.ReadLine(line));
    lines.push_back(line);
  }
  EXPECT_FALSE(reader.ReadLine(line));
  return lines;
}

}  // namespace

TEST(TextReader, ReadsLfAndCrLfLinesAndALastLineWithoutEnd) {
  TempDirectory directory;
  directory.Write("S.QEL", "PRINT 1\r\nPRINT 2\n\r\nlast");
  EXPECT_EQ(ReadAllLines("S.QEL"), (std::vector<std::string>{"PRINT 1", "PRINT 2", "", "last"}));
}

TEST(TextReader, ConvertsUtf8LinesAndKeepsOtherBytes) {
  TempDirectory directory;
  directory.Write("S.QEL", "30\u00B0 \u00E9\u00E0\u00E7\u00A3\r\ncaf\xE9\r\n");
  EXPECT_EQ(ReadAllLines("S.QEL"), (std::vector<std::string>{"30\xF8 \x82\x85\x87\x9C", "caf\xE9"}));
}

TEST(TextReader, ALineKeepsItsFirstBytesAndDropsTheRest) {
  TempDirectory directory;
  const std::size_t longest = TextReader::kMaxLineBytes;
  directory.Write("S.QEL", std::string(longest, 'a') + "\r\n" + std::string(longest + 7, 'b') + "\r\nnext");
  TextReader reader;
  std::string error;
  std::string line;
  ASSERT_TRUE(reader.Open("S.QEL", error));
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, std::string(longest, 'a'));
  EXPECT_FALSE(reader.LineWasCut());  // its CR LF came after the bound, and is no text
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, std::string(longest, 'b'));
  EXPECT_TRUE(reader.LineWasCut());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "next");
  EXPECT_FALSE(reader.LineWasCut());
}

TEST(TextReader, AnEmptyFileIsAtItsEnd) {
  TempDirectory directory;
  directory.Write("EMPTY.QEL", "");
  EXPECT_TRUE(ReadAllLines("EMPTY.QEL").empty());
}

TEST(TextReader, RewindGoesBackToTheFirstLine) {
  TempDirectory directory;
  directory.Write("S.QEL", "a\r\nb\r\n");
  TextReader reader;
  std::string error;
  std::string line;
  ASSERT_TRUE(reader.Open("S.QEL", error));
  reader.ReadLine(line);
  reader.ReadLine(line);
  EXPECT_TRUE(reader.AtEnd());
  reader.Rewind();
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "a");
}

// Longer than the reader's buffer, so that lines straddle its refills and a
// rewind has to read the file again from its start.
TEST(TextReader, RewindRereadsAFileLongerThanItsBuffer) {
  TempDirectory directory;
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 30000; ++i) {
    expected.push_back("PRINT " + std::to_string(i));
    text += expected.back() + "\r\n";
  }
  directory.Write("S.QEL", text);
  TextReader reader;
  std::string error;
  std::string line;
  ASSERT_TRUE(reader.Open("S.QEL", error));
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> lines;
    while (reader.ReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, expected);
    reader.Rewind();
  }
}

TEST(TextReader, OpeningAMissingFileReportsTheSystemError) {
  TempDirectory directory;
  TextReader reader;
  std::string error;
  EXPECT_FALSE(reader.Open("MISSING.QEL", error));
  EXPECT_EQ(error, kNoSuchFile);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(Files, ExistenceOfAFile) {
  TempDirectory directory;
  directory.Write("THERE.TXT", "x");
  EXPECT_TRUE(FileExists("THERE.TXT"));
  EXPECT_FALSE(FileExists("MISSING.TXT"));
}

TEST(Files, NamesAreStoredAsUtf8) {
  TempDirectory directory;
  directory.Write("r\u00E9sum\u00E9.txt", "ok\r\n");
  EXPECT_EQ(ReadAllLines("r\x82sum\x82.txt"), std::vector<std::string>{"ok"});
}
