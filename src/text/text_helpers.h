#pragma once
// Space removal and upper-casing of code page 437 text.

#include <array>
#include <string>
#include <string_view>

// mode 1 removes every space; a mode divisible by 2 removes leading spaces,
// one divisible by 3 trailing spaces (so 4 is the front, 6 both ends). The
// text changes in place, as every line does on its way through the stages.
void StripSpaces(std::string& text, int mode);

// a-z become A-Z; every other character stays.
inline char UpperCaseLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
std::string UpperCaseText(std::string text);

// Character classes shared by the scans over expression text.
inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsDigitOrPoint(char c) { return IsDigit(c) || c == '.'; }
// A plain loop: the sets are a few characters, too short to pay for a memchr call.
inline bool IsOneOf(std::string_view characters, char c) {
  for (char k : characters) {
    if (k == c) return true;
  }
  return false;
}

// A set that a scan tests on every character, looked up in one step instead
// of compared member by member.
class CharSet {
 public:
  constexpr explicit CharSet(std::string_view characters) {
    for (char c : characters) members_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool Holds(char c) const { return members_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> members_{};
};

inline bool IsOneOf(const CharSet& characters, char c) { return characters.Holds(c); }

// The binary operators, which are also the compound operators of SET (+= and
// the like).
inline constexpr CharSet kArithmeticOperators{"*+-/^"};
inline bool IsArithmeticOperator(char c) { return kArithmeticOperators.Holds(c); }
