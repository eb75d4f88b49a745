#include "platform/plain_console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct PlainPipe {
  explicit PlainPipe(const std::string& input) : in(input) {}
  std::istringstream in;
  std::ostringstream out;
  std::vector<int> pauses;
  PlainConsole console{in, out, [this](int ms) { pauses.push_back(ms); }};
};

}  // namespace

TEST(PlainConsole, WritesUtf8WithPlainLineBreaks) {
  PlainPipe pipe("");
  pipe.console.SetTextColor(kMagenta);
  pipe.console.Write("30\xF8\r\nnext");
  pipe.console.NewLine();
  pipe.console.GotoXY(5, 5);
  pipe.console.ClearScreen();
  EXPECT_EQ(pipe.out.str(), "30\u00B0\nnext\n");
  EXPECT_EQ(pipe.console.TextColor(), kMagenta);
}

TEST(PlainConsole, ReadsLinesWithEitherLineEnd) {
  PlainPipe pipe("one\r\n30\u00B0\nlast");
  std::string line;
  ASSERT_TRUE(pipe.console.NextInputLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_EQ(pipe.console.ReadLine(), "30\xF8");
  EXPECT_EQ(pipe.console.ReadLine(), "last");
  EXPECT_FALSE(pipe.console.NextInputLine(line));
  EXPECT_EQ(pipe.console.ReadLine(), "");
}

TEST(PlainConsole, KeysAreTheNextCharactersOfTheInput) {
  PlainPipe pipe("a\u00E9\r\nb\n");
  EXPECT_TRUE(pipe.console.KeyPressed());
  const int expected[] = {'a', 130, 13, 'b', 13, 0};
  for (int key : expected) EXPECT_EQ(pipe.console.ReadKey(), key);
}

TEST(PlainConsole, FlushesOutputBeforeReading) {
  PlainPipe pipe("x\n");
  pipe.console.Write("? ");
  pipe.console.ReadKey();
  EXPECT_EQ(pipe.out.str(), "? ");
}

TEST(PlainConsole, PausesGoToTheHandler) {
  PlainPipe pipe("");
  pipe.console.Pause(40);
  EXPECT_EQ(pipe.pauses, std::vector<int>{40});
}
