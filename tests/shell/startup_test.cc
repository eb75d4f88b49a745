#include "shell/startup.h"

#include <gtest/gtest.h>

#include "test_support.h"

TEST(Startup, QuitEndsThePlainRunAtOnce) {
  PlainRun run = RunPlain("QUIT\n2+3\n");
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Startup, EndOfInputEndsThePlainRun) {
  PlainRun run = RunPlain("");
  EXPECT_EQ(run.exitStatus, 0);
}
