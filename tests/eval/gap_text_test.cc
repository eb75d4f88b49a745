#include "eval/gap_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Where a plain string holds a character of `set` first or last in a range.
std::size_t FirstIn(const std::string& text, const CharSet& set, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (set.Holds(text[i])) return i;
  }
  return std::string::npos;
}

std::size_t LastIn(const std::string& text, const CharSet& set, std::size_t from, std::size_t to) {
  for (std::size_t i = to; i-- > from;) {
    if (set.Holds(text[i])) return i;
  }
  return std::string::npos;
}

}  // namespace

// Edits at places that move back and forth, long texts and short ones,
// texts that grow and shrink: the gap text must read as the plain string that
// takes the same edits.
TEST(GapText, ReadsAsThePlainTextWithTheSameEdits) {
  std::mt19937 generator(30);
  const CharSet set{"+*"};
  for (int round = 0; round < 200; ++round) {
    std::string plain(1 + generator() % 400, 'a');
    for (char& c : plain) c = "ab+*"[generator() % 4];
    GapText text(plain);
    for (int edit = 0; edit < 200; ++edit) {
      const std::size_t end = generator() % (plain.size() + 1);
      std::string& before = text.Before(end);
      ASSERT_GE(before.size(), end);
      ASSERT_EQ(before, plain.substr(0, before.size()));
      // An edit at the end of the text before `end`, as a step makes one.
      const std::size_t from = generator() % (end + 1);
      const std::string written(generator() % 30, "ab+*"[generator() % 4]);
      before.replace(from, end - from, written);
      plain.replace(from, end - from, written);
      ASSERT_EQ(text.Size(), plain.size());
      for (int look = 0; look < 5; ++look) {
        const std::size_t a = generator() % (plain.size() + 1);
        const std::size_t b = a + generator() % (plain.size() + 1 - a);
        if (a < plain.size()) {
          ASSERT_EQ(text.At(a), plain[a]);
        }
        ASSERT_EQ(text.FindFirst(set, a, b), FirstIn(plain, set, a, b));
        ASSERT_EQ(text.FindLast(set, a, b), LastIn(plain, set, a, b));
      }
    }
    ASSERT_EQ(text.Whole(), plain);
    ASSERT_EQ(text.Take(), plain);
  }
}
