#include "commands/script_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// A line as the statements see it, with its number, which error lines show.
struct Seen {
  ScriptLine::Kind kind;
  std::size_t number;
  std::string text;  // only for a line that runs
  std::string label;
  bool operator==(const Seen&) const = default;
};

Seen SeenOf(const ScriptLine& line) {
  return {line.kind, line.number, line.Runs() ? line.text : "", line.label};
}

// The lines read one after the other from the first: where every jump must
// land, found by searching them from the first line.
std::vector<Seen> ReadThrough(const std::string& name) {
  TextReader reader;
  std::string error;
  EXPECT_TRUE(reader.Open(name, error));
  ScriptLines lines(reader);
  std::vector<Seen> seen;
  while (const ScriptLine* line = lines.Next()) seen.push_back(SeenOf(*line));
  return seen;
}

// About 150 KB: labels written in several ways, most of them more than
// once, the others lines of any kind, long comments and a line too long, so
// that lines straddle the reader's buffer and jumps land before, inside and
// after the part it holds.
std::string RandomScript(std::mt19937& generator) {
  std::string script;
  bool refused = false;  // one line too long to take
  while (script.size() < 150000) {
    if (!refused && generator() % 1000 == 0) {
      script += "PRINT " + std::string(70000, 'p') + "\n";
      refused = true;
    }
    const unsigned label = generator() % 40;
    switch (generator() % 16) {
      case 0: script += ":L" + std::to_string(label) + "\n"; break;
      case 1: script += "  : l " + std::to_string(label) + " \r\n"; break;
      case 2: script += "' " + std::string(generator() % 2000, 'c') + "\n"; break;
      case 3: script += "SET X=" + std::to_string(label) + "\n"; break;
      case 4: script += "\n"; break;
      default: script += "PRINT " + std::to_string(generator() % 1000) + "\r\n"; break;
    }
  }
  return script;
}

}  // namespace

// Jumps go through the labels remembered as they were read, and lines come
// again from the buffer while it holds them; a search of the lines from the
// first one must find the same. Label 40 is never defined: a jump to it ends
// the run.
TEST(ScriptLines, EveryJumpLandsWhereASearchFromTheFirstLineLands) {
  TempDirectory directory;
  std::mt19937 generator(30);
  for (int script = 0; script < 3; ++script) {
    directory.Write("S.QEL", RandomScript(generator));
    const std::vector<Seen> all = ReadThrough("S.QEL");
    ASSERT_GT(all.size(), 500u);
    for (int run = 0; run < 20; ++run) {
      TextReader reader;
      std::string error;
      ASSERT_TRUE(reader.Open("S.QEL", error));
      ScriptLines lines(reader);
      std::size_t next = 0;  // the line that a search from the first line says comes next
      for (int step = 0; step < 3000; ++step) {
        if (generator() % 4 == 0) {
          const std::string target = ":L" + std::to_string(generator() % 41);
          std::size_t found = 0;
          while (found < all.size() && all[found].label != target) ++found;
          ASSERT_EQ(lines.JumpTo(target), found < all.size()) << target << " at step " << step;
          if (found == all.size()) break;
          next = found + 1;
          continue;
        }
        const ScriptLine* line = lines.Next();
        if (next == all.size()) {
          ASSERT_EQ(line, nullptr) << "step " << step;
          break;
        }
        ASSERT_NE(line, nullptr) << "step " << step;
        ASSERT_EQ(SeenOf(*line), all[next]) << "line " << next << " at step " << step;
        ++next;
      }
    }
  }
}
