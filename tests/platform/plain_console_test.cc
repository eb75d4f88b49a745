#include "platform/plain_console.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/program.h"
#include "platform/signals.h"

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
  PlainPipe pipe("one\r\n30\u00B0\r\nlast");
  std::string line;
  std::size_t characters = 0;
  ASSERT_TRUE(pipe.console.NextInputLine(line, characters));
  EXPECT_EQ(line, "one");
  EXPECT_EQ(characters, 3u);
  ASSERT_TRUE(pipe.console.NextInputLine(line, characters));
  EXPECT_EQ(line, "30\u00B0");
  EXPECT_EQ(characters, 3u);
  EXPECT_EQ(pipe.console.ReadLine(), "last");
  EXPECT_FALSE(pipe.console.NextInputLine(line, characters));
}

// A line without end keeps only its first bytes, but counts all its characters.
TEST(PlainConsole, KeepsTheStartOfALongLine) {
  PlainPipe pipe(std::string(10000, '1') + "\u00B0\n2\n");
  std::string line;
  std::size_t characters = 0;
  ASSERT_TRUE(pipe.console.NextInputLine(line, characters));
  EXPECT_EQ(line, std::string(PlainConsole::kMaxLineBytes, '1'));
  EXPECT_EQ(characters, 10001u);
  ASSERT_TRUE(pipe.console.NextInputLine(line, characters));
  EXPECT_EQ(line, "2");
}

struct ProgramEnded {
  int status;
};

TEST(PlainConsole, KeysAreTheNextCharactersOfTheInputAndEndTheProgramAtItsEnd) {
  PlainPipe pipe("a\u00E9\r\nb\n");
  EXPECT_TRUE(pipe.console.KeyPressed());
  const int expected[] = {'a', 130, 13, 'b', 13};
  for (int key : expected) EXPECT_EQ(pipe.console.ReadKey(), key);
  SetExitHandler([](int status) { throw ProgramEnded{status}; });
  for (auto read : {+[](PlainConsole& c) { c.ReadKey(); }, +[](PlainConsole& c) { c.ReadLine(); }}) {
    try {
      read(pipe.console);
      ADD_FAILURE() << "reading at the end of the input went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 0);
    }
  }
  SetExitHandler(nullptr);
}

TEST(PlainConsole, FlushesOutputBeforeReading) {
  PlainPipe pipe("x\n");
  pipe.console.Write("? ");
  pipe.console.ReadKey();
  EXPECT_EQ(pipe.out.str(), "? ");
}

// Input that comes in parts, as through a pipe: a read past the end of a part
// waits for the next one, and notes what had been flushed by then.
class PartsInput : public ByteInput {
 public:
  PartsInput(std::vector<std::string> parts, const std::string& flushed, std::vector<std::string>& seen)
      : parts_(std::move(parts)), flushed_(flushed), seen_(seen) {}
  int Get() override {
    const int c = Peek();
    if (c != EOF) ++next_;
    return c;
  }
  int Peek() override {
    while (part_ < parts_.size() && next_ == parts_[part_].size()) {
      seen_.push_back(flushed_);
      ++part_;
      next_ = 0;
    }
    return part_ < parts_.size() ? static_cast<unsigned char>(parts_[part_][next_]) : EOF;
  }
  bool Failed() const override { return false; }
  bool HasReadAhead() const override { return part_ < parts_.size() && next_ < parts_[part_].size(); }

 private:
  std::vector<std::string> parts_;
  std::size_t part_ = 0;
  std::size_t next_ = 0;
  const std::string& flushed_;
  std::vector<std::string>& seen_;
};

class FlushedOutput : public ByteOutput {
 public:
  explicit FlushedOutput(std::string& flushed) : flushed_(flushed) {}
  void Write(const char* data, std::size_t size) override { pending_.append(data, size); }
  bool Flush() override {
    flushed_ += pending_;
    pending_.clear();
    return true;
  }

 private:
  std::string pending_;
  std::string& flushed_;
};

// A console over input that comes in parts, with what it had flushed at
// each wait.
struct PartsPipe {
  explicit PartsPipe(std::vector<std::string> parts)
      : console(std::make_unique<PartsInput>(std::move(parts), flushed, seen),
                std::make_unique<FlushedOutput>(flushed), nullptr) {}
  bool NextLine() { return console.NextInputLine(line, characters); }

  std::string flushed;
  std::vector<std::string> seen;
  PlainConsole console;
  std::string line;
  std::size_t characters = 0;
};

// Every wait for input comes after all the answers so far are flushed; lines
// already read ahead are answered without a flush between them.
TEST(PlainConsole, FlushesOutputBeforeEveryReadThatMayWait) {
  PartsPipe pipe({"1\n2\n", "3\n"});
  ASSERT_TRUE(pipe.NextLine());
  pipe.console.Write("a");
  ASSERT_TRUE(pipe.NextLine());
  EXPECT_EQ(pipe.flushed, "") << "a flush before a line that was read ahead";
  pipe.console.Write("b");
  ASSERT_TRUE(pipe.NextLine());
  EXPECT_EQ(pipe.line, "3");
  pipe.console.Write("c");
  EXPECT_FALSE(pipe.NextLine());
  EXPECT_EQ(pipe.seen, (std::vector<std::string>{"ab", "abc"}));
}

// A wait in the middle of a line, or of a key, comes after a flush too.
TEST(PlainConsole, FlushesOutputBeforeAWaitWithinALineOrAKey) {
  PartsPipe pipe({"1\n2", "\nx\r", "\n\xC3", "\xA9"});
  ASSERT_TRUE(pipe.NextLine());
  pipe.console.Write("a");
  ASSERT_TRUE(pipe.NextLine());
  EXPECT_EQ(pipe.line, "2");
  pipe.console.Write("b");
  EXPECT_EQ(pipe.console.ReadKey(), 'x');
  pipe.console.Write("c");
  EXPECT_EQ(pipe.console.ReadKey(), 13);
  pipe.console.Write("d");
  EXPECT_EQ(pipe.console.ReadKey(), 130);
  // The last wait looks for more of the key past the end of the input.
  EXPECT_EQ(pipe.seen, (std::vector<std::string>{"a", "abc", "abcd", "abcd"}));
}

// The lines aside go to their own stream, as UTF-8, once the answers
// written before them are flushed; without that stream they are dropped.
TEST(PlainConsole, WritesAsideAfterTheAnswersSoFar) {
  PartsPipe pipe({});
  std::ostringstream aside;
  pipe.console.WriteAside("dropped");
  pipe.console.SetAsideOutput(aside);
  pipe.console.Write("answer");
  pipe.console.WriteAside("30\xF8 aside");
  EXPECT_EQ(pipe.flushed, "answer");
  EXPECT_EQ(aside.str(), "30\u00B0 aside\n");
}

// A pause comes after the output before it has gone out, as a wait does.
TEST(PlainConsole, PausesGoToTheHandlerAfterAFlush) {
  std::string flushed;
  std::vector<std::string> pauses;
  PlainConsole console(TextInput(""), std::make_unique<FlushedOutput>(flushed),
                       [&](int ms) { pauses.push_back(std::to_string(ms) + " after " + flushed); });
  console.Write("step");
  console.Pause(40);
  EXPECT_EQ(pauses, std::vector<std::string>{"40 after step"});
}

// Long work looks at the keyboard now and then: what it wrote goes out once
// a flush is kProgressFlushMs old, and not before.
TEST(PlainConsole, LongWorkFlushesAtMostEveryProgressInterval) {
  std::int64_t now = 1000;
  SetSteadyClockForTesting([&now] { return now; });
  PartsPipe pipe({});
  struct Look {
    std::int64_t advanceMs;
    const char* written;  // nullptr: nothing
    const char* flushed;
  } looks[] = {
      {0, "a", ""},                               // at once after the console's start
      {99, "b", ""},                              // still within the interval
      {1, "c", "abc"},                            // the interval is over
      {50, "d", "abc"},                           // a new interval starts at the flush
      {50, nullptr, "abcd"},                      // nothing new is needed for what waits
      {500, nullptr, "abcd"}, {0, "e", "abcde"},  // a write after a quiet spell goes out at once
  };
  for (const Look& look : looks) {
    now += look.advanceMs;
    if (look.written != nullptr) pipe.console.Write(look.written);
    EXPECT_TRUE(pipe.console.KeyPressed());
    EXPECT_EQ(pipe.flushed, look.flushed) << "at " << now;
  }
  SetSteadyClockForTesting(nullptr);
}

// A stop signal ends the program at the next look at the keyboard, at a read
// or after a pause, with what was written passed on and the status of the
// signal.
TEST(PlainConsole, AStopSignalEndsTheProgramAfterTheOutputHasGoneOut) {
  SetExitHandler([](int status) { throw ProgramEnded{status}; });
  const std::pair<int, void (*)(PlainConsole&)> stops[] = {
      {SIGINT, [](PlainConsole& c) { c.KeyPressed(); }},
      {SIGTERM, [](PlainConsole& c) { c.ReadLine(); }},
      {SIGTERM, [](PlainConsole& c) { c.ReadKey(); }},
      {SIGHUP, [](PlainConsole& c) { c.Pause(10); }},
  };
  for (const auto& [signal, look] : stops) {
    CatchStopSignals();
    PartsPipe pipe({"1\n"});
    ASSERT_TRUE(pipe.NextLine());
    pipe.console.Write("answered");
    raise(signal);
    EXPECT_EQ(pipe.flushed, "") << signal;
    try {
      look(pipe.console);
      ADD_FAILURE() << "the program went on after signal " << signal;
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 128 + signal);
    }
    EXPECT_EQ(pipe.flushed, "answered") << signal;
    ResetStopSignalsForTesting();
  }
  SetExitHandler(nullptr);
}
