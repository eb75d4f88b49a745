#pragma once
// Tables of operator steps: a text and what one step makes of it, or the
// error it stops with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/operators.h"

struct StepCase {
  std::string input;
  std::string expected;
};

struct ErrorCase {
  std::string input;
  std::string message;
};

inline void ExpectSteps(const std::vector<StepCase>& cases) {
  for (const StepCase& c : cases) {
    std::string text = c.input;
    std::string error;
    EXPECT_TRUE(OperatorStep(text, error)) << c.input;
    EXPECT_EQ(error, "") << c.input;
    EXPECT_EQ(text, c.expected) << c.input;
  }
}

inline void ExpectErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    std::string text = c.input;
    std::string error;
    EXPECT_TRUE(OperatorStep(text, error)) << c.input;
    EXPECT_EQ(error, c.message) << c.input;
  }
}
