// Stop signals in plain mode, end to end: the built program, stopped while it
// works or waits, ends with the signal's status and loses nothing it had
// answered.

#include "platform/signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "test_support.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A script that shows a line and then never ends.
class StoppedProgram : public ::testing::Test {
 protected:
  void SetUp() override { directory_.Write("spin.qel", "ECHO \"hello\"\n:L\nGOTO L\n"); }

  // Waits until the file holds `text`, for some seconds at most.
  bool WaitForFile(const std::string& name, const std::string& text) {
    for (int i = 0; i < 1000 && directory_.Read(name) != text; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return directory_.Read(name) == text;
  }

  TempDirectory directory_;
};

}  // namespace

// The script's line shows while the script still runs, in a file as in a
// pipe, and stays when the signal ends the program.
TEST_F(StoppedProgram, WhatRanBeforeTheSignalIsKept) {
  for (int signal : kStopSignals) {
    {
      std::filesystem::remove("out");
      ProgramProcess program({"--plain", "spin.qel"}, "/dev/null", "out");
      EXPECT_TRUE(WaitForFile("out", "hello\n")) << signal;
      program.Signal(signal);
      EXPECT_EQ(program.Wait(), 128 + signal);
      EXPECT_EQ(directory_.Read("out"), "hello\n") << signal;
    }
    {
      ProgramProcess program({"--plain"});
      program.Send("1+1\nEXEC spin.qel\n");
      EXPECT_TRUE(program.WaitForOutput("hello\n")) << signal;
      program.Signal(signal);
      EXPECT_EQ(program.Wait(), 128 + signal);
      EXPECT_EQ(program.Output(), "1+1\n2\n\nhello\n") << signal;
    }
  }
}

// A program that waits for its next line ends at the signal too.
TEST_F(StoppedProgram, AWaitForInputEndsAtTheSignal) {
  for (int signal : kStopSignals) {
    ProgramProcess program({"--plain"});
    program.Send("1+1\n");
    EXPECT_TRUE(program.WaitForOutput("2\n\n")) << signal;
    program.Signal(signal);
    EXPECT_EQ(program.Wait(), 128 + signal);
    EXPECT_EQ(program.Output(), "1+1\n2\n\n") << signal;
  }
}

// Stopped while its lines come fast, the program leaves whole lines only,
// every one of them from the first on.
TEST_F(StoppedProgram, ManyLinesStopWhole) {
  std::string script;
  std::string lines;
  for (int i = 0; i < 5000; ++i) {
    script += "ECHO \"line " + std::to_string(i) + "\"\n";
    lines += "line " + std::to_string(i) + "\n";
  }
  directory_.Write("many.qel", script + ":L\nGOTO L\n");
  ProgramProcess program({"--plain", "many.qel"});
  EXPECT_TRUE(program.WaitForOutput("line 0\n"));
  program.Signal(SIGINT);
  EXPECT_EQ(program.Wait(), 130);
  const std::string& output = program.Output();
  EXPECT_TRUE(output.ends_with('\n')) << output.substr(output.size() > 40 ? output.size() - 40 : 0);
  EXPECT_EQ(lines.compare(0, output.size(), output), 0) << output.size();
}
