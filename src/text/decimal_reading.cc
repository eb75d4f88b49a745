#include "text/decimal_reading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "text/text_helpers.h"

namespace {

// Far past the exponents of the number range; it only keeps the digit
// count of a very long exponent from overflowing.
constexpr int kExponentCap = 1000000;

// Digits that a 64-bit integer always holds, and the powers of ten that the
// 64-bit mantissa holds exactly: 10^27 = 5^27 * 2^27 with 5^27 below 2^64.
constexpr int kExactDigits = 19;
constexpr int kExactPowers = 27;

constexpr std::array<Number, kExactPowers + 1> kPowersOfTen = [] {
  std::array<Number, kExactPowers + 1> table{};
  Number power = 1;
  for (Number& entry : table) {
    entry = power;
    power *= 10;
  }
  return table;
}();

// A decimal text taken apart without rounding anything.
struct DecimalScan {
  bool negative = false;
  std::uint64_t significand = 0;  // its first nineteen significant digits
  bool droppedNonZero = false;    // a significant digit past those was not 0
  int exponent = 0;               // the power of ten of the significand's last digit
  std::string_view digits;        // every digit, the point among them
  int lastDigitExponent = 0;      // the power of ten of the last of them
};

// Eight digits at `text` as one number, or false when they are not all
// digits. The bytes are read as one little-endian word and combined in
// pairs, then fours, then the eight: three multiplications in place of eight.
bool EightDigits(const char* text, std::uint64_t& value) {
  std::uint64_t word = 0;
  std::memcpy(&word, text, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  // Every byte from 0x30 to 0x39: its high half is 3, and stays 3 with 6 added.
  if ((word & kHighNibbles) != kZeros || ((word + 0x0606060606060606) & kHighNibbles) != kZeros) return false;
  word = (word & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;
  word = (word & 0x00FF00FF00FF00FF) * 6553601 >> 16;
  word = (word & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
  value = word;
  return true;
}

constexpr int kWordDigits = 8;
constexpr std::uint64_t kWordScale = 100000000;

// The run of digits from `i` on, before the point or after it; returns its
// end. Zeros before the first other digit are no significant digits: the
// significand stays 0 over them. From that digit on, each digit is taken
// while the significand has room (eight at a time where they stand), and
// only looked at after that.
std::size_t TakeDigitRun(std::string_view text, std::size_t i, bool afterPoint, DecimalScan& scan,
                         int& room) {
  for (; scan.significand == 0 && i < text.size() && text[i] == '0'; ++i) {
    if (afterPoint) --scan.exponent;
  }
  std::uint64_t eight = 0;
  while (room >= kWordDigits && i + kWordDigits <= text.size() && EightDigits(text.data() + i, eight)) {
    scan.significand = scan.significand * kWordScale + eight;
    // The zeros are behind: the first of the eight is significant, and so
    // are the others.
    room -= kWordDigits;
    if (afterPoint) scan.exponent -= kWordDigits;
    i += kWordDigits;
  }
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    const int digit = text[i] - '0';
    if (room > 0) {
      scan.significand = scan.significand * 10 + static_cast<std::uint64_t>(digit);
      if (scan.significand != 0) --room;
      if (afterPoint) --scan.exponent;
    } else {
      scan.droppedNonZero = scan.droppedNonZero || digit != 0;
      if (!afterPoint) ++scan.exponent;
    }
  }
  return i;
}

int ReadExponent(std::string_view text, std::size_t& i) {
  int exponent = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
  return exponent;
}

// The grammar of ReadDecimal; false when the text does not match it.
bool ScanDecimal(std::string_view text, DecimalScan& scan) {
  // A loop: find_first_not_of would search the two blanks for every character.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) scan.negative = text[i++] == '-';
  const std::size_t digitsStart = i;
  int room = kExactDigits;
  i = TakeDigitRun(text, i, false, scan, room);
  std::size_t digitCount = i - digitsStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = i + 1;
    i = TakeDigitRun(text, fractionStart, true, scan, room);
    digitCount += i - fractionStart;
    scan.lastDigitExponent = -static_cast<int>(i - fractionStart);
  }
  if (digitCount == 0) return false;
  scan.digits = text.substr(digitsStart, i - digitsStart);
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size() || !IsDigit(text[i])) return false;
    int exponent = ReadExponent(text, i);
    if (negativeExponent) exponent = -exponent;
    scan.exponent += exponent;
    scan.lastDigitExponent += exponent;
  }
  return i == text.size();
}

// Exact when the significand holds every digit and the power of ten is one
// of the exact ones: the one multiplication or division then rounds once,
// to the nearest value. A significand with room to spare takes over some of
// a larger power, which it holds exactly.
bool ScaleExactly(std::uint64_t significand, int exponent, Number& value) {
  while (exponent > kExactPowers && significand <= std::numeric_limits<std::uint64_t>::max() / 10) {
    significand *= 10;
    --exponent;
  }
  while (exponent < -kExactPowers && significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  if (exponent < -kExactPowers || exponent > kExactPowers) return false;
  const Number whole = static_cast<Number>(significand);
  value = exponent >= 0 ? whole * kPowersOfTen[static_cast<std::size_t>(exponent)]
                        : whole / kPowersOfTen[static_cast<std::size_t>(-exponent)];
  return true;
}

// Every other decimal goes to the C library, whose conversion rounds to the
// nearest value at any length and exponent. The text has no point, so the
// numeric locale cannot change its reading. It is written on the stack unless
// it is long.
Number ScaleThroughLibrary(std::string_view digits, long exponent) {
  constexpr std::size_t kExponentRoom =
      2 + std::numeric_limits<long>::digits10 + 2;  // "e", sign, digits, NUL
  std::array<char, 96> small;
  std::string large;
  char* text = small.data();
  if (digits.size() + kExponentRoom > small.size()) {
    large.resize(digits.size() + kExponentRoom);
    text = large.data();
  }
  char* out = std::remove_copy(digits.begin(), digits.end(), text, '.');
  *out++ = 'e';
  out = std::to_chars(out, out + kExponentRoom - 2, exponent).ptr;
  *out = '\0';
  return std::strtold(text, nullptr);
}

Number ScanValue(const DecimalScan& scan, int powerOfTen) {
  Number value = 0;
  if (scan.significand != 0 &&
      (scan.droppedNonZero || !ScaleExactly(scan.significand, scan.exponent + powerOfTen, value))) {
    value = ScaleThroughLibrary(scan.digits, static_cast<long>(scan.lastDigitExponent) + powerOfTen);
  }
  return scan.negative ? -value : value;
}

// Most texts read are the integers that the operators write back: an
// optional "-" and at most eighteen digits, which a 64-bit integer holds
// and the Number holds exactly.
std::optional<Number> ShortInteger(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::uint64_t whole = 0;
  std::size_t i = 0;
  for (std::uint64_t eight = 0; i + kWordDigits <= text.size() && EightDigits(text.data() + i, eight);
       i += kWordDigits) {
    whole = whole * kWordScale + eight;
  }
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  // Eighteen digits fit the signed integer, which converts in one instruction.
  const Number value = static_cast<Number>(static_cast<std::int64_t>(whole));
  return negative ? -value : value;
}

}  // namespace

// Every step reads its numbers here: the scan is kept inside, not called.
[[gnu::flatten]] Number ReadScaledDecimal(std::string_view text, int powerOfTen, bool& ok) {
  if (powerOfTen == 0) {
    if (const std::optional<Number> value = ShortInteger(text)) {
      ok = true;
      return *value;
    }
  }
  DecimalScan scan;
  ok = ScanDecimal(text, scan);
  if (!ok) return 0;
  return ScanValue(scan, std::clamp(powerOfTen, -kExponentCap, kExponentCap));
}

Number ReadDecimal(std::string_view text, bool& ok) { return ReadScaledDecimal(text, 0, ok); }

bool ReadExactDecimal(std::string_view text, int powerOfTen, ExactDecimal& decimal) {
  DecimalScan scan;
  if (!ScanDecimal(text, scan) || scan.droppedNonZero) return false;
  decimal.negative = scan.negative;
  decimal.significand = scan.significand;
  decimal.exponent = scan.exponent + std::clamp(powerOfTen, -kExponentCap, kExponentCap);
  return true;
}
