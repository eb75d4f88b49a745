#include "text/number_text.h"
#include "text/text_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Significant digits produced: all that the 64-bit mantissa carries.
constexpr int kPlaces = 17;
// Integer terms held: one past the places, so that the digit after the
// seventeenth can round an integer part of nineteen digits or more.
constexpr int kHeldTerms = 18;
constexpr Number kTenToMinus16 = 1e-16L;
// A term a hair below 1 (or a fraction a hair below 0.1) is taken as having
// reached it, so that the leading digit of a value whose decimal form is a
// run of nines is found even though the divisions rounded it down.
constexpr Number kIntegerThreshold = 1.0L - kTenToMinus16;
constexpr Number kFractionThreshold = 0.1L - kTenToMinus16;

// Digits behind a guard digit that only a carry can raise, and the decimal
// exponent of the first digit after the guard.
struct DigitRun {
  std::array<int, kPlaces + 1> digits{};  // [0] is the guard digit
  int count = 0;                          // digits written after the guard
  int exponent = 0;
};

// The finished digits: the guard kept only when a carry reached it.
struct Digits {
  std::string text;
  int exponent = 0;
};

void AddOne(DigitRun& run, int index) {
  while (index > 0 && run.digits[index] == 9) {
    run.digits[index] = 0;
    --index;
  }
  ++run.digits[index];
}

// The rounded divisions can leave a digit at ten; it carries like a sum.
void WriteDigit(DigitRun& run, int digit) {
  if (digit >= 10) {
    digit -= 10;
    AddOne(run, run.count);
  }
  run.digits[++run.count] = digit;
}

// std::trunc and the truncating conversion to int reload the x87 control
// word around each rounding, which made them the slowest part of a digit.
// These two give the same results without leaving the rounding to nearest.

// The integer part of a value that is not negative.
Number WholePart(Number value) {
  Number nearest = std::rint(value);
  return nearest > value ? nearest - 1 : nearest;
}

// The integer part of a value in [0, 10), by comparisons with exact integers.
int DigitOf(Number value) {
  static constexpr std::array<Number, 9> kOneToNine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  if (!(value >= 0 && value < 10)) return static_cast<int>(std::trunc(value));
  int digit = 0;
  for (Number step : kOneToNine) digit += value >= step;
  return digit;
}

int IntegerDigit(Number term, Number previous) { return DigitOf(term - 10 * WholePart(previous)); }

// From the most significant held term down; an integer part of exactly
// eighteen digits is cut, a longer one rounded by its eighteenth digit.
void WriteIntegerDigits(DigitRun& run, const std::array<Number, kHeldTerms>& terms, int termCount) {
  int oldestHeld = std::max(0, termCount - kHeldTerms);
  Number previous = 0;
  int next = termCount - 1;
  for (; next >= oldestHeld && run.count < kPlaces; --next) {
    Number term = terms[next % kHeldTerms];
    WriteDigit(run, IntegerDigit(term, previous));
    previous = term;
  }
  if (termCount > kHeldTerms && IntegerDigit(terms[next % kHeldTerms], previous) >= 5) AddOne(run, run.count);
}

// Half a unit of the last of `places` digits, 0.5 divided by ten `places`
// times. The chain of divisions is made once for every count of places.
Number HalfUnit(int places) {
  static const std::array<Number, kPlaces + 1> halves = [] {
    std::array<Number, kPlaces + 1> table{};
    Number half = 0.5L;
    for (Number& entry : table) {
      entry = half;
      half /= 10;
    }
    return table;
  }();
  return halves[static_cast<std::size_t>(places)];
}

// Rounds half away from zero at the last of `places` digits, then writes them.
void WriteFractionDigits(DigitRun& run, Number fraction, int places) {
  Number half = HalfUnit(places);
  if (fraction >= half) fraction += half;
  Number whole = WholePart(fraction);
  if (whole == 1) {
    AddOne(run, run.count);
    fraction -= whole;
    whole = 0;
  }
  for (int i = 0; i < places; ++i) {
    fraction = fraction > kIntegerThreshold ? (fraction - whole) * 10 : fraction * 10;
    int digit = DigitOf(fraction);
    whole = digit;
    WriteDigit(run, digit);
  }
}

// `decimals` empty: every one of the seventeen places is filled (scientific
// form); otherwise at most that many digits after the point.
Digits CollectDigits(Number magnitude, std::optional<int> decimals) {
  DigitRun run;
  std::array<Number, kHeldTerms> terms{};
  int termCount = 0;
  for (Number term = magnitude; term > kIntegerThreshold; term /= 10) {
    terms[termCount % kHeldTerms] = term;
    ++termCount;
  }
  if (termCount > 0) run.exponent = termCount - 1;
  WriteIntegerDigits(run, terms, termCount);

  Number fraction = magnitude > kIntegerThreshold ? magnitude - WholePart(magnitude) : magnitude;
  int places = kPlaces - run.count;
  if (decimals) places = std::min(places, *decimals);
  if (run.count == 0 && fraction != 0) {
    while (fraction < kFractionThreshold) {
      fraction *= 10;
      --run.exponent;
      if (decimals) --places;
    }
    --run.exponent;
  }
  if (places >= 0) WriteFractionDigits(run, fraction, places);

  Digits result{"", run.exponent};
  if (run.digits[0] != 0) ++result.exponent;
  for (int i = run.digits[0] != 0 ? 0 : 1; i <= run.count; ++i) result.text += static_cast<char>('0' + run.digits[i]);
  return result;
}

// The digit machinery needs a finite value; these texts read back as no number.
std::string NonFiniteText(Number value, const char* positiveSign) {
  return (std::signbit(value) ? "-" : positiveSign) + std::string(std::isnan(value) ? "NaN" : "Inf");
}

// Far past the exponent at which the power of ten overflows; it only keeps
// the digit count of a very long exponent from overflowing.
constexpr int kExponentCap = 1000000;

// 10^count by repeated multiplication; once infinite it no longer changes.
Number PowerOfTen(int count) {
  Number power = 1;
  for (; count > 0 && !std::isinf(power); --count) power *= 10;
  return power;
}

}  // namespace

std::string ScientificText(Number value) {
  if (!std::isfinite(value)) return NonFiniteText(value, " ");
  Digits digits = CollectDigits(std::fabs(value), std::nullopt);
  std::string exponent = std::to_string(std::abs(digits.exponent));
  if (exponent.size() < 4) exponent.insert(0, 4 - exponent.size(), '0');
  std::string text(1, std::signbit(value) ? '-' : ' ');
  text.append(digits.text, 0, 1).append(".").append(digits.text, 1);
  text.append("E").append(1, digits.exponent < 0 ? '-' : '+').append(exponent);
  return text;
}

std::string FixedText(Number value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value, "");
  decimals = std::clamp(decimals, 0, kPlaces);
  Digits digits = CollectDigits(std::fabs(value), decimals);
  std::string integerPart = "0";
  std::string fractionPart;
  if (digits.exponent >= 0) {
    std::size_t integerLength = static_cast<std::size_t>(digits.exponent) + 1;
    integerPart = digits.text.substr(0, integerLength);
    integerPart.resize(integerLength, '0');
    if (digits.text.size() > integerLength) fractionPart = digits.text.substr(integerLength);
  } else {
    fractionPart = std::string(static_cast<std::size_t>(std::min(-digits.exponent - 1, decimals)), '0') + digits.text;
  }
  fractionPart.resize(static_cast<std::size_t>(decimals), '0');
  std::string text = std::signbit(value) ? "-" : "";
  text += integerPart;
  if (decimals > 0) text += "." + fractionPart;
  return text;
}

Number ReadDecimal(const std::string& text, bool& ok) {
  ok = false;
  // A loop: find_first_not_of would search the two blanks for every character.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i == text.size()) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';

  Number value = 0;
  int digitCount = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digitCount) value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    int fractionDigits = 0;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits) value = value * 10 + (text[i] - '0');
    digitCount += fractionDigits;
    value /= PowerOfTen(fractionDigits);
  }
  if (digitCount == 0) return 0;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size() || !IsDigit(text[i])) return 0;
    int exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
    Number power = PowerOfTen(exponent);
    value = negativeExponent ? value / power : value * power;
  }
  if (i != text.size()) return 0;
  ok = true;
  return negative ? -value : value;
}
