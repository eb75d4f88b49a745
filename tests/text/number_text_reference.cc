#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "text/digits_reference.h"

namespace reference {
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

// The fraction's digits as they are written: `scaled` is the fraction times
// ten for each digit written, `digit` the last digit written.
struct FractionDigits {
  Number scaled = 0;
  int digit = 0;
  // What is left after the last digit, in units of it.
  Number Rest() const { return scaled - digit; }
};

void WriteFractionDigits(DigitRun& run, FractionDigits& fraction, int places) {
  for (int i = 0; i < places; ++i) {
    fraction.scaled = fraction.scaled > kIntegerThreshold ? fraction.Rest() * 10 : fraction.scaled * 10;
    fraction.digit = DigitOf(fraction.scaled);
    WriteDigit(run, fraction.digit);
  }
}

// Rounds half away from zero at the last digit by what is left. Rounding
// after the digits, rather than adding half a unit first, keeps an exact
// half exact: half a unit has no exact binary form.
void RoundByRest(DigitRun& run, const FractionDigits& fraction) {
  if (fraction.Rest() >= 0.5L) AddOne(run, run.count);
}

// 10^-k for k = 0 to 17.
constexpr std::array<Number, kPlaces + 1> kInversePowersOfTen = [] {
  std::array<Number, kPlaces + 1> table{};
  Number power = 1;
  for (Number& entry : table) {
    entry = 1 / power;
    power *= 10;
  }
  return table;
}();

// True when the rest after `count` significant digits is so near one half
// that the seventeen digits would write it as one half exactly (536.85 is
// held a hair below, and its digits say 536.85000000000000).
bool NearHalf(const FractionDigits& fraction, int count) {
  return std::fabs(fraction.Rest() - 0.5L) <= kInversePowersOfTen[static_cast<std::size_t>(kPlaces - count)];
}

// Rounds at the first `kept` digits by the digit after them, and drops the rest.
void RoundAtDigit(DigitRun& run, int kept) {
  const bool up = run.digits[static_cast<std::size_t>(kept + 1)] >= 5;
  run.count = kept;
  if (up) AddOne(run, kept);
}

// `decimals` empty: every one of the seventeen places is filled (scientific
// form); otherwise at most that many digits after the point, rounded as the
// seventeen digits would write them, so that a decimal half rounds up.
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

  FractionDigits fraction{magnitude > kIntegerThreshold ? magnitude - WholePart(magnitude) : magnitude};
  const int places = kPlaces - run.count;
  int wanted = decimals ? std::min(places, *decimals) : places;
  if (run.count == 0 && fraction.scaled != 0) {
    while (fraction.scaled < kFractionThreshold) {
      fraction.scaled *= 10;
      --run.exponent;
      if (decimals) --wanted;
    }
    --run.exponent;
  }
  if (wanted >= 0) {
    WriteFractionDigits(run, fraction, wanted);
    if (wanted < places && NearHalf(fraction, run.count)) {
      const int kept = run.count;
      WriteFractionDigits(run, fraction, places - wanted);
      RoundByRest(run, fraction);
      RoundAtDigit(run, kept);
    } else {
      RoundByRest(run, fraction);
    }
  }

  Digits result{"", run.exponent};
  if (run.digits[0] != 0) ++result.exponent;
  for (int i = run.digits[0] != 0 ? 0 : 1; i <= run.count; ++i)
    result.text += static_cast<char>('0' + run.digits[i]);
  return result;
}

// The digit machinery needs a finite value; these texts read back as no number.
std::string NonFiniteText(Number value, const char* positiveSign) {
  return (std::signbit(value) ? "-" : positiveSign) + std::string(std::isnan(value) ? "NaN" : "Inf");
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
    fractionPart =
        std::string(static_cast<std::size_t>(std::min(-digits.exponent - 1, decimals)), '0') + digits.text;
  }
  fractionPart.resize(static_cast<std::size_t>(decimals), '0');
  std::string text = std::signbit(value) ? "-" : "";
  text += integerPart;
  if (decimals > 0) text += "." + fractionPart;
  return text;
}

std::string IntegerText(Number value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace reference
