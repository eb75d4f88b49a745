/*
 * Tests how EndProgram and FatalError end the program. An exit handler that throws Ended replaces
 * the process exit, and StatusOf catches it to return the status, so one test can end the program
 * several times. The handler and the end hook are set globally.
 */
#include "platform/program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

struct Ended {
  int status;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetExitHandler([](int status) { throw Ended{status}; });
  }
  void TearDown() override {
    // Both must be cleared: the hooks refer to locals of a finished test.
    SetExitHandler(nullptr);
    SetEndHook(nullptr);
  }

  // Runs `end` and hands back the status it ended with.
  template <typename End>
  int StatusOf(End end) {
    try {
      end();
    } catch (const Ended& ended) {
      return ended.status;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }
};

}  // namespace

TEST_F(ProgramTest, EndProgramRunsTheEndHookOnce) {
  int hookRuns = 0;
  SetEndHook([&hookRuns] { ++hookRuns; });
  EXPECT_EQ(StatusOf([] { EndProgram(0); }), 0);
  // The hook was used up by the first ending, so this one changes only the status.
  EXPECT_EQ(StatusOf([] { EndProgram(3); }), 3);
  EXPECT_EQ(hookRuns, 1);
}

TEST_F(ProgramTest, FatalErrorRestoresTheTerminalAndNamesTheOperationAndItsCode) {
  std::string order;
  SetEndHook([&order] { order += "restored;"; });
  testing::internal::CaptureStderr();
  int status = StatusOf([] { FatalError("read standard input", EIO); });
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(order, "restored;");
  EXPECT_NE(report.find("read standard input"), std::string::npos) << report;
  EXPECT_NE(report.find("error " + std::to_string(EIO)), std::string::npos) << report;
}
