/*
 * Feeds single keys to the prompt's key handler, with one line, offset and history shared from
 * step to step; true comes back only for Enter on a line that holds more than spaces.
 */
#include "shell/prompt_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/history.h"

namespace {

// The names the editor gives the keys.
constexpr char kEnterName[] = "\r";
constexpr char kEscName[] = "\x1b";

}  // namespace

TEST(PromptLoop, PromptKeysChangeTheLineAsTheLoopDoes) {
  ResetHistory();
  StoreInHistory("1+1");
  // The cursor starts past the newest entry, so that the first Up reaches 1+1.
  history.cursor = history.count;
  std::string line = "2+";
  int offset = -1;
  EXPECT_FALSE(ApplyPromptKey(kEscName, line, offset));
  EXPECT_EQ(line, "");
  EXPECT_EQ(offset, -1);  // the editor pulls it back into range
  line = "   ";
  EXPECT_FALSE(ApplyPromptKey(kEnterName, line, offset));
  EXPECT_EQ(line, "   ");
  for (const char* ignored : {"Page Up", "Page Down", "Ins", "F2", "F10", "\t"}) {
    EXPECT_FALSE(ApplyPromptKey(ignored, line, offset)) << ignored;
    EXPECT_EQ(line, "   ") << ignored;
  }
  EXPECT_FALSE(ApplyPromptKey("Up", line, offset));
  EXPECT_EQ(line, "1+1");
  EXPECT_EQ(offset, 0);
  // Down past the newest entry brings back the three spaces that Up replaced.
  EXPECT_FALSE(ApplyPromptKey("Down", line, offset));
  EXPECT_EQ(line, "   ");
  line = " x ";
  EXPECT_TRUE(ApplyPromptKey(kEnterName, line, offset));
}
