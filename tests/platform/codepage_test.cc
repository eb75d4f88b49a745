#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Pair {
  std::string cp437;
  std::string utf8;
};

// The characters the program reads from the keyboard and files, both ways.
const Pair kPairs[] = {
    {"2+3*(4-1)", "2+3*(4-1)"},
    {"30\xF8", "30\u00B0"},
    {"\x82\x85\x8A\x8D\x95\x97", "\u00E9\u00E0\u00E8\u00EC\u00F2\u00F9"},
    {"\x87\x9C\xF5", "\u00E7\u00A3\u00A7"},
    {"\xE3\xFB\xEC", "\u03C0\u221A\u221E"},
    {"\x80\xFF", "\u00C7\u00A0"},
    {"", ""},
};

}  // namespace

TEST(Codepage, ConvertsBothWays) {
  for (const Pair& pair : kPairs) {
    EXPECT_EQ(Cp437ToUtf8(pair.cp437), pair.utf8) << pair.utf8;
    EXPECT_EQ(Utf8ToCp437(pair.utf8), pair.cp437) << pair.utf8;
  }
}

TEST(Codepage, EveryByteSurvivesTheRoundTrip) {
  for (int c = 0; c < 256; ++c) {
    std::string byte(1, static_cast<char>(c));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), byte) << c;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(c))), c) << c;
  }
}

TEST(Codepage, CharactersWithoutACodePageFormAreLeftOut) {
  EXPECT_EQ(Utf8ToCp437("1\u20AC2\U0001F600"), "12");
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);
}

TEST(Codepage, TextThatIsNotUtf8IsTakenAsCodePageBytes) {
  const std::string inputs[] = {"caf\xE9", "\xF8", "\xC3", "\xE2\x82", "\xC0\x80", "\xED\xA0\x80"};
  for (const std::string& input : inputs) {
    EXPECT_FALSE(IsValidUtf8(input)) << input;
    EXPECT_EQ(Utf8ToCp437(input), input) << input;
  }
  EXPECT_TRUE(IsValidUtf8("30\u00B0 \U0001F600"));
}

// IsAscii looks at eight bytes at a time, then at the rest byte by byte: a
// high byte is seen wherever it stands.
TEST(Codepage, IsAsciiSeesAHighByteAnywhere) {
  const std::string plain = "PRINT X+1 GOTO TOP";
  EXPECT_TRUE(IsAscii(plain));
  EXPECT_TRUE(IsAscii(""));
  for (std::size_t at = 0; at < plain.size(); ++at) {
    std::string text = plain;
    text[at] = '\xF8';
    EXPECT_FALSE(IsAscii(text)) << at;
  }
}
