// The number conversions give, for every value, the very texts and values
// that the first versions in digits_reference.h give. QEL_DIGIT_VALUES sets
// how many values each family draws; every integer below 10^6 is always
// checked. Values at the ends of the range cost thousands of digit steps, so
// the count unless told is kept to what a test run can spare.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "eval/operator_text.h"
#include "text/decimal_reading.h"
#include "text/digits_reference.h"
#include "text/number_text.h"

namespace {

long ValuesPerFamily() {
  const char* count = std::getenv("QEL_DIGIT_VALUES");
  return count != nullptr ? std::atol(count) : 300000;
}

// The bits of a Number, to name a value that differs.
std::string Bits(Number value) {
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  std::string text;
  for (int i = 9; i >= 0; --i)
    text += "0123456789abcdef"[bytes[i] >> 4], text += "0123456789abcdef"[bytes[i] & 15];
  return text;
}

bool SameNumber(Number a, Number b) { return std::memcmp(&a, &b, 10) == 0; }

// Counts the differences and names the first few.
class Checker {
 public:
  ~Checker() { EXPECT_EQ(failures_, 0) << "after " << checks_ << " checks"; }

  void Text(const char* what, const std::string& subject, const std::string& got,
            const std::string& expected) {
    ++checks_;
    if (got != expected)
      Fail(std::string(what) + "(" + subject + ") gives \"" + got + "\", not \"" + expected + "\"");
  }

  void Read(const std::string& text, int powerOfTen) {
    bool ok = false, expectedOk = false;
    const Number got = ReadScaledDecimal(text, powerOfTen, ok);
    const Number expected = reference::ReadScaledDecimal(text, powerOfTen, expectedOk);
    ++checks_;
    if (ok != expectedOk || !SameNumber(got, expected)) {
      Fail("ReadScaledDecimal(\"" + text + "\", " + std::to_string(powerOfTen) + ") gives " + Bits(got) +
           " ok " + std::to_string(ok) + ", not " + Bits(expected) + " ok " + std::to_string(expectedOk));
    }
  }

  // Both forms of the value, and each read back.
  void Value(Number value, int decimals) {
    const std::string bits = Bits(value);
    const std::string scientific = ScientificText(value);
    Text("ScientificText", bits, scientific, reference::ScientificText(value));
    const std::string fixed = FixedText(value, decimals);
    Text("FixedText", bits + ", " + std::to_string(decimals), fixed, reference::FixedText(value, decimals));
    Read(scientific, 0);
    Read(fixed, 0);
  }

  // The test for a whole number, against truncation.
  void Whole(Number value) {
    Text("IsInteger", Bits(value), IsInteger(value) ? "yes" : "no",
         value == std::trunc(value) ? "yes" : "no");
  }

  void Integer(Number value) {
    Text("IntegerText", Bits(value), IntegerText(value), reference::IntegerText(value));
  }

 private:
  void Fail(const std::string& message) {
    if (++failures_ <= 10) ADD_FAILURE() << message;
  }

  long checks_ = 0;
  int failures_ = 0;
};

// Any 80-bit pattern of a finite value: normal, unnormal-free and subnormal.
Number RandomFinite(std::mt19937_64& random) {
  const std::uint64_t mantissa = random();
  std::uint16_t signAndExponent = static_cast<std::uint16_t>(random() % 0xFFFF);
  if ((signAndExponent & 0x7FFF) == 0x7FFF) signAndExponent &= 0x8000;
  const bool subnormal = (signAndExponent & 0x7FFF) == 0;
  const std::uint64_t bits = subnormal ? mantissa & ~(1ULL << 63) : mantissa | 1ULL << 63;
  Number value = 0;
  std::memcpy(&value, &bits, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent, 2);
  return value;
}

// A value from anywhere, more often one that a calculation gives: near 1 in
// magnitude, or with few bits.
Number RandomValue(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: return RandomFinite(random);
    case 1:
      return std::ldexp(static_cast<Number>(random() >> (random() % 64)),
                        static_cast<int>(random() % 140) - 70);
    case 2:
      return static_cast<Number>(static_cast<std::int64_t>(random())) / static_cast<Number>(random() | 1);
    default: return std::ldexp(static_cast<Number>(random()), static_cast<int>(random() % 400) - 200 - 64);
  }
}

// Texts of every shape the reader meets, some of them not numbers.
std::string RandomDecimalText(std::mt19937_64& random) {
  std::string text;
  if (random() % 8 == 0) text += random() % 2 ? " " : "\t";
  if (random() % 3 == 0) text += random() % 2 ? "-" : "+";
  const int digits = static_cast<int>(random() % (random() % 4 == 0 ? 60 : 22));
  const int point = static_cast<int>(random() % 24) - 2;
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
  }
  if (random() % 2 == 0) {
    text += random() % 2 ? "E" : "e";
    if (random() % 2 == 0) text += random() % 2 ? "-" : "+";
    const int exponentDigits = static_cast<int>(random() % 5);
    for (int i = 0; i < exponentDigits; ++i) text += static_cast<char>('0' + random() % 10);
  }
  if (random() % 50 == 0) text.insert(random() % (text.size() + 1), 1, "x.-E 9"[random() % 6]);
  return text;
}

TEST(DigitsEquality, RandomValuesOverTheWholeRange) {
  std::mt19937_64 random(20);
  Checker check;
  for (Number value : {INFINITY, -INFINITY, NAN, -NAN}) {
    check.Value(value, 4);
    check.Whole(value);
  }
  for (long i = ValuesPerFamily(); i > 0; --i) {
    const Number value = RandomValue(random);
    check.Value(value, static_cast<int>(random() % 19));
    check.Whole(value);
    if (IsInteger(value)) check.Integer(value);
  }
}

TEST(DigitsEquality, RandomTextsRead) {
  std::mt19937_64 random(21);
  Checker check;
  for (long i = ValuesPerFamily(); i > 0; --i) {
    const int powerOfTen = random() % 4 == 0 ? static_cast<int>(random() % 80) - 40 : 0;
    check.Read(RandomDecimalText(random), powerOfTen);
    check.Read(RandomDecimalText(random), powerOfTen);
    check.Read(RandomDecimalText(random), powerOfTen);
  }
}

// Halves at each decimal place and runs of nines, a few steps either side,
// at powers of ten across the range: where rounding carries.
TEST(DigitsEquality, TiesAndCarriesNearPowersOfTen) {
  std::mt19937_64 random(22);
  Checker check;
  const char* const shapes[] = {"1",
                                "5",
                                "95",
                                "995",
                                "9999999999999999",
                                "99999999999999995",
                                "999999999999999949",
                                "5000000000000000001",
                                "25",
                                "125"};
  for (long i = ValuesPerFamily(); i > 0;) {
    std::string text = std::to_string(random() % 1000000);
    const std::string shape = shapes[random() % std::size(shapes)];
    text = random() % 2 ? shape : text + shape;
    const int powerOfTen = static_cast<int>(random() % 9900) - 4960;
    const int exponent = random() % 4 == 0 ? powerOfTen : static_cast<int>(random() % 44) - 22;
    bool ok = false;
    Number value = reference::ReadScaledDecimal(text, exponent, ok);
    if (random() % 2) value = -value;
    const int decimals = std::max(0, -exponent - 1 + static_cast<int>(random() % 3));
    for (int step = -2; step <= 2 && i > 0; ++step, --i) {
      Number near = value;
      for (int k = 0; k < std::abs(step); ++k) near = std::nextafter(near, step < 0 ? -INFINITY : INFINITY);
      if (std::isfinite(near)) check.Value(near, std::min(decimals, 18));
    }
  }
}

// Integer parts up to past 10^8, the runs of nines below each power of ten
// among them, with fractions near 1: where divisions by ten may round a term
// up to the next integer.
TEST(DigitsEquality, FractionsJustBelowTheNextInteger) {
  std::mt19937_64 random(24);
  Checker check;
  const Number fractions[] = {0.5L, 1 - 1.0L / 1048576, 1 - 1e-9L, 1 - 1e-12L, 1 - 1e-16L, 1 - 1e-19L};
  for (long i = ValuesPerFamily() / 20; i > 0; --i) {
    const int digits = static_cast<int>(random() % 10);
    Number whole = static_cast<Number>(random() % 1000000000) / std::pow(10.0L, 9 - digits);
    whole = random() % 2 ? std::rint(whole) : std::pow(10.0L, digits) - 1;
    Number value = whole + fractions[random() % std::size(fractions)];
    for (int steps = static_cast<int>(random() % 200) - 100; steps != 0; steps += steps < 0 ? 1 : -1)
      value = std::nextafter(value, steps < 0 ? 0.0L : INFINITY);
    check.Value(value, static_cast<int>(random() % 19));
  }
}

TEST(DigitsEquality, EveryIntegerBelowAMillion) {
  Checker check;
  for (int i = 0; i < 1000000; ++i) {
    const Number value = i;
    check.Value(value, i % 19);
    check.Integer(value);
    check.Integer(-value);
    check.Read(std::to_string(i), 0);
  }
}

// The reader takes digits eight at a time where eight stand together: runs
// of zeros and of digits of every length around the point, so that each
// group of eight starts at every place, and texts cut in the middle of one.
TEST(DigitsEquality, DigitRunsOfEveryLength) {
  std::mt19937_64 random(23);
  Checker check;
  for (int wholeZeros : {0, 1, 9}) {
    for (int fractionZeros = 0; fractionZeros <= 20; ++fractionZeros) {
      for (int length = 0; length <= 30; ++length) {
        std::string digits;
        for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + random() % 10);
        const std::string zeros(static_cast<std::size_t>(fractionZeros), '0');
        const std::string fraction =
            std::string(static_cast<std::size_t>(wholeZeros), '0') + "." + zeros + digits;
        for (int powerOfTen : {0, -5, 30}) {
          check.Read(fraction, powerOfTen);
          check.Read(zeros + digits, powerOfTen);
          check.Read(digits + "." + zeros + digits, powerOfTen);
          check.Read(zeros + digits + "x" + digits, powerOfTen);
        }
      }
    }
  }
}

}  // namespace
