#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "text/digits_reference.h"
#include "text/text_helpers.h"

namespace reference {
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
  int significantDigits = 0;
  bool droppedNonZero = false;  // a significant digit past those was not 0
  int exponent = 0;             // the power of ten of the significand's last digit
  std::string_view digits;      // every digit, the point among them
  int lastDigitExponent = 0;    // the power of ten of the last of them
};

void TakeDigit(DecimalScan& scan, int digit, bool afterPoint) {
  if (scan.significantDigits < kExactDigits) {
    scan.significand = scan.significand * 10 + static_cast<std::uint64_t>(digit);
    if (scan.significand != 0) ++scan.significantDigits;
    if (afterPoint) --scan.exponent;
  } else {
    scan.droppedNonZero = scan.droppedNonZero || digit != 0;
    if (!afterPoint) ++scan.exponent;
  }
  if (afterPoint) --scan.lastDigitExponent;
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
  bool afterPoint = false;
  int digitCount = 0;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      TakeDigit(scan, text[i] - '0', afterPoint);
      ++digitCount;
    } else if (text[i] == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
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
// numeric locale cannot change its reading.
Number ScaleThroughLibrary(std::string_view digits, long exponent) {
  std::string text;
  for (char c : digits) {
    if (c != '.') text += c;
  }
  text += "e" + std::to_string(exponent);
  return std::strtold(text.c_str(), nullptr);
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
  std::int64_t whole = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    whole = whole * 10 + (c - '0');
  }
  const Number value = static_cast<Number>(whole);
  return negative ? -value : value;
}

}  // namespace

Number ReadScaledDecimal(std::string_view text, int powerOfTen, bool& ok) {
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

}  // namespace reference
