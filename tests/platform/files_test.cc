/*
 * Checks how a text file is split into lines, converted from UTF-8 to code page 437, cut at a
 * length bound and reread from an earlier offset. Tests that compare only content go through
 * ReadAllLines; those about offsets, line numbers or cut lines drive a TextReader themselves. The
 * bare file names refer to files written through the TempDirectory, so each test creates it first.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

constexpr char kNoSuchFile[] = "No such file or directory";

// Relies on AtEnd turning true right after the last line is read; one more ReadLine must then
// fail. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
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
  // The choice is made line by line: the first is valid UTF-8 and shrinks to one byte per
  // character, while the lone E9 in the second is not, so that line stays as it is.
  directory.Write("S.QEL", "30\u00B0 \u00E9\u00E0\u00E7\u00A3\r\ncaf\xE9\r\n");
  EXPECT_EQ(ReadAllLines("S.QEL"), (std::vector<std::string>{"30\xF8 \x82\x85\x87\x9C", "caf\xE9"}));
}

TEST(TextReader, ALineKeepsItsFirstBytesAndDropsTheRest) {
  TempDirectory directory;
  const std::size_t longest = TextReader::kMaxLineBytes;
  // One line exactly at the bound, one 7 bytes over. Those 7 bytes must not come back as a line of
  // their own, so the third read gives "next".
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

TEST(TextReader, SeekToGoesBackToALineReadBefore) {
  TempDirectory directory;
  directory.Write("S.QEL", "a\r\nb\r\n");
  TextReader reader;
  std::string error;
  std::string line;
  ASSERT_TRUE(reader.Open("S.QEL", error));
  reader.ReadLine(line);
  // Offset 3, just past "a\r\n". The second argument of SeekTo is the number of lines before the
  // offset, so 1 here makes the next line number 2.
  const std::size_t second = reader.Offset();
  reader.ReadLine(line);
  EXPECT_TRUE(reader.AtEnd());
  reader.SeekTo(0, 0);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "a");
  EXPECT_EQ(reader.LineNumber(), 1u);
  reader.SeekTo(second, 1);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "b");
  EXPECT_EQ(reader.LineNumber(), 2u);
}

// Longer than the reader's buffer, so that lines straddle its refills and a
// seek back has to read the file again from the line sought.
TEST(TextReader, SeekingRereadsAFileLongerThanItsBuffer) {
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
  // Gets an entry before every read, the failing last one included, so offsets[i] is where line i
  // starts, counted from 0.
  std::vector<std::size_t> offsets;
  std::vector<std::string> lines;
  while (offsets.push_back(reader.Offset()), reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, expected);
  // Each pass leaves the reader at the end of the file, so every seek goes backwards, even the one
  // to the last line, 29999.
  for (std::size_t from : {std::size_t{0}, std::size_t{29999}, std::size_t{12345}, std::size_t{12346}}) {
    reader.SeekTo(offsets[from], from);
    lines.clear();
    while (reader.ReadLine(line)) {
      lines.push_back(line);
      ASSERT_EQ(reader.LineNumber(), from + lines.size());
    }
    EXPECT_EQ(lines,
              std::vector<std::string>(expected.begin() + static_cast<std::ptrdiff_t>(from), expected.end()))
        << from;
  }
}

TEST(TextReader, OpeningAMissingFileReportsTheSystemError) {
  TempDirectory directory;
  TextReader reader;
  std::string error;
  EXPECT_FALSE(reader.Open("MISSING.QEL", error));
  EXPECT_EQ(error, kNoSuchFile);
  // A reader that failed to open counts as at its end, so a loop like the one in ReadAllLines
  // stops at once.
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
