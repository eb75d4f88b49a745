#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "text/text_helpers.h"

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
  std::array<char, kPlaces + 1> buffer;
  int length = 0;
  int exponent = 0;
  std::string_view Text() const { return {buffer.data(), static_cast<std::size_t>(length)}; }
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

// The fraction's digits as they are written, each the integer part of ten
// times what the last one left, that product rounded to the 64-bit mantissa
// as the hardware rounds it (to nearest, ties to even). The rounding is done
// here on integers, which is several times faster than the x87 unit doing the
// same operations one after another, and gives the same bits: taking the
// integer part off is exact in both.
// The Number is the x87 extended format: a 64-bit mantissa with its leading
// bit written out, then a 15-bit biased exponent.
class FractionDigits {
 public:
  // `fraction` is in [0, 1), a normal number or 0.
  explicit FractionDigits(Number fraction) {
    // A copy of the bits, not the bytes in place: the caller's value can then
    // stay in a register while it is scaled.
    const auto bits = std::bit_cast<unsigned __int128>(fraction);
    scaled_ = static_cast<std::uint64_t>(bits);
    const auto exponent = static_cast<std::uint16_t>(bits >> 64);
    bits_ = scaled_ == 0 ? 64 : kMantissaUnitExponent - (exponent & 0x7FFF);
  }

  // What is left after the last digit, in units of it.
  Number Rest() const {
    std::uint64_t rest = RestBits();
    if (rest == 0) return 0;
    const int shift = std::countl_zero(rest);
    rest <<= shift;
    const auto exponent = static_cast<std::uint16_t>(kMantissaUnitExponent - bits_ - shift);
    Number value = 0;
    std::memcpy(&value, &rest, sizeof rest);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof rest, &exponent, sizeof exponent);
    return value;
  }

  // Ten times the rest, and its integer part: the next digit, which the
  // rounding can make 10.
  int Next() {
    unsigned __int128 product = static_cast<unsigned __int128>(RestBits()) * 10;
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
    if (high != 0) {
      const int excess = 64 - std::countl_zero(high);
      const unsigned __int128 dropped = product & ((static_cast<unsigned __int128>(1) << excess) - 1);
      const unsigned __int128 half = static_cast<unsigned __int128>(1) << (excess - 1);
      product >>= excess;
      bits_ -= excess;
      if (dropped > half || (dropped == half && (product & 1) != 0)) ++product;
      if (product >> 64 != 0) {
        product >>= 1;
        --bits_;
      }
    }
    scaled_ = static_cast<std::uint64_t>(product);
    digit_ = bits_ >= 64 ? 0 : static_cast<int>(scaled_ >> bits_);
    return digit_;
  }

 private:
  std::uint64_t RestBits() const {
    return digit_ == 0 ? scaled_ : scaled_ - (static_cast<std::uint64_t>(digit_) << bits_);
  }

  // The biased exponent of a Number whose mantissa, read as an integer, is its value.
  static constexpr int kMantissaUnitExponent = 16383 + 63;

  std::uint64_t scaled_ = 0;  // the fraction times ten per digit: scaled_ / 2^bits_
  int bits_ = 0;
  int digit_ = 0;  // the last digit written
};

void WriteFractionDigits(DigitRun& run, FractionDigits& fraction, int places) {
  for (int i = 0; i < places; ++i) WriteDigit(run, fraction.Next());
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

// Below 10^8, with a fraction below 1 - 2^-20, the divisions by ten give the
// integer part's own digits: the rounding errors of k divisions stay below
// k * 2^-64 of a term, far less than its distance (1 - fraction) / 10^k to
// the next integer, and the first term below 1 stays below kIntegerThreshold.
// Those digits are then written from the integer part, without dividing.
constexpr Number kShortWholeLimit = 1e8L;
constexpr Number kShortFractionLimit = 1.0L - 1.0L / 1048576;

void WriteShortIntegerDigits(DigitRun& run, Number whole) {
  if (whole == 0) return;
  std::array<char, 8> digits;
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), WholeNumber(whole)).ptr;
  const int count = static_cast<int>(end - digits.data());
  run.exponent = count - 1;
  for (int i = 0; i < count; ++i) WriteDigit(run, digits[static_cast<std::size_t>(i)] - '0');
}

// `decimals` empty: every one of the seventeen places is filled (scientific
// form); otherwise at most that many digits after the point, rounded as the
// seventeen digits would write them, so that a decimal half rounds up.
Digits CollectDigits(Number magnitude, std::optional<int> decimals) {
  DigitRun run;
  const Number whole = WholePart(magnitude);
  if (magnitude < kShortWholeLimit && magnitude - whole < kShortFractionLimit) {
    WriteShortIntegerDigits(run, whole);
  } else {
    std::array<Number, kHeldTerms> terms;  // only those written are read
    int termCount = 0;
    for (Number term = magnitude; term > kIntegerThreshold; term /= 10) {
      terms[termCount % kHeldTerms] = term;
      ++termCount;
    }
    if (termCount > 0) run.exponent = termCount - 1;
    WriteIntegerDigits(run, terms, termCount);
  }

  Number scaled = magnitude > kIntegerThreshold ? magnitude - whole : magnitude;
  const int places = kPlaces - run.count;
  int wanted = decimals ? std::min(places, *decimals) : places;
  if (run.count == 0 && scaled != 0) {
    while (scaled < kFractionThreshold) {
      scaled *= 10;
      --run.exponent;
      if (decimals) --wanted;
    }
    --run.exponent;
  }
  FractionDigits fraction(scaled);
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

  Digits result;
  result.exponent = run.exponent;
  if (run.digits[0] != 0) ++result.exponent;
  for (int i = run.digits[0] != 0 ? 0 : 1; i <= run.count; ++i) {
    result.buffer[static_cast<std::size_t>(result.length++)] = static_cast<char>('0' + run.digits[i]);
  }
  return result;
}

// The digit machinery needs a finite value; these texts read back as no number.
std::string NonFiniteText(Number value, const char* positiveSign) {
  return (std::signbit(value) ? "-" : positiveSign) + std::string(std::isnan(value) ? "NaN" : "Inf");
}

}  // namespace

std::string ScientificText(Number value) {
  if (!std::isfinite(value)) return NonFiniteText(value, " ");
  const Digits digits = CollectDigits(std::fabs(value), std::nullopt);
  const std::string_view text = digits.Text();
  // Sign, the digits with the point after the first, "E", sign, exponent.
  std::array<char, 2 + kPlaces + 1 + 2 + 8> buffer;
  char* out = buffer.data();
  *out++ = std::signbit(value) ? '-' : ' ';
  *out++ = text[0];
  *out++ = '.';
  out = std::copy(text.begin() + 1, text.end(), out);
  *out++ = 'E';
  *out++ = digits.exponent < 0 ? '-' : '+';
  unsigned exponent = static_cast<unsigned>(std::abs(digits.exponent));
  char* const exponentStart = out;
  for (int places = 0; places < 4 || exponent != 0; ++places, exponent /= 10)
    *out++ = static_cast<char>('0' + exponent % 10);
  std::reverse(exponentStart, out);
  return std::string(buffer.data(), out);
}

std::string FixedText(Number value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value, "");
  decimals = std::clamp(decimals, 0, kMostDecimals);
  const Digits digits = CollectDigits(std::fabs(value), decimals);
  std::string_view text = digits.Text();
  const std::size_t fractionLength = static_cast<std::size_t>(decimals);
  std::size_t integerLength = 1;
  std::size_t leadingZeros = 0;  // of the fraction, before its digits
  if (digits.exponent >= 0) {
    integerLength = static_cast<std::size_t>(digits.exponent) + 1;
  } else {
    leadingZeros = static_cast<std::size_t>(std::min(-digits.exponent - 1, decimals));
  }
  std::string result;
  result.reserve(1 + integerLength + 1 + fractionLength);
  if (std::signbit(value)) result += '-';
  if (digits.exponent >= 0) {
    const std::string_view integerDigits = text.substr(0, integerLength);
    result.append(integerDigits).append(integerLength - integerDigits.size(), '0');
    text.remove_prefix(integerDigits.size());
  } else {
    result += '0';
  }
  if (decimals == 0) return result;
  result += '.';
  const std::size_t zeros = std::min(leadingZeros, fractionLength);
  result.append(zeros, '0');
  const std::string_view fractionDigits = text.substr(0, fractionLength - zeros);
  result.append(fractionDigits).append(fractionLength - zeros - fractionDigits.size(), '0');
  return result;
}

bool AgreeToSeventeenDigits(Number a, Number b) { return std::fabs(a - b) <= 2e-16L * std::fabs(b); }
