/*
 * Checks two text helpers by table: one removes spaces in place as a numeric mode directs, the
 * other returns its text in upper case.
 */
#include "text/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A mode divisible by 2 strips leading spaces, one divisible by 3 trailing ones, so 6 does both
// and 4 acts like 2. Mode 1 removes inner spaces too.
TEST(TextHelpers, StripSpacesByMode) {
  struct Case {
    std::string text;
    int mode;
    std::string expected;
  };
  const Case cases[] = {
      {"", 1, ""},
      {"", 4, ""},
      {"", 6, ""},
      {"   ", 1, ""},
      {"   ", 4, ""},
      {"   ", 6, ""},
      {"  A B  ", 1, "AB"},
      {"  A B  ", 4, "A B  "},
      {"  A B  ", 6, "A B"},
      {"  A B  ", 3, "  A B"},
      {"  A B  ", 2, "A B  "},
      // Only character 32 is a space.
      {"\t2", 1, "\t2"},
      {"\t2", 4, "\t2"},
      {"\t2", 6, "\t2"},
      {" \t2\t ", 6, "\t2\t"},
      {"2 \xFF", 1, "2\xFF"},
      // Modes without a factor of 2 or 3 other than 1 leave the text alone.
      {"  A B  ", 5, "  A B  "},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    StripSpaces(text, c.mode);
    EXPECT_EQ(text, c.expected) << '"' << c.text << "\" " << c.mode;
  }
}

// The characters `, {, @ and [ border the two letter ranges and catch a range that is one too
// wide; bytes above 127 must pass through unchanged.
TEST(TextHelpers, UpperCaseTextChangesOnlyAsciiLetters) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"sin(x)+Ans", "SIN(X)+ANS"},
      {"az AZ 09 `{@[", "AZ AZ 09 `{@["},
      {"\x82\x81\xA4\xF8", "\x82\x81\xA4\xF8"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCaseText(c.text), c.expected) << c.text;
}

}  // namespace
