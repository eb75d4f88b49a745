#include "eval/operators.h"

#include <cmath>
#include <vector>

#include "eval/binary_operators.h"
#include "eval/postfix_operators.h"
#include "platform/console.h"
#include "text/characters.h"
#include "text/text_helpers.h"

namespace {

// Multiplications between two looks for a Ctrl+C: a few microseconds' work.
constexpr long kInterruptCheckInterval = 4096;

// Out of line, the error text that the power does not report keeps the
// multiplications' loop free of it: the product stays in a register.
[[gnu::noinline]] bool PowerInterrupted() {
  std::string ignored;
  return CheckForInterrupt(ignored);
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> segments(1);
  for (char c : text) {
    if (c == ',') {
      segments.emplace_back();
    } else {
      segments.back() += c;
    }
  }
  return segments;
}

std::string JoinWithCommas(const std::vector<std::string>& segments) {
  std::string text = segments.front();
  for (std::size_t i = 1; i < segments.size(); ++i) text += "," + segments[i];
  return text;
}

// Where each operator a step may take first stands in a segment, found in
// one pass instead of one search per operator.
struct OperatorPlaces {
  std::size_t factorial = std::string::npos;
  std::size_t percent = std::string::npos;
  std::size_t degree = std::string::npos;
  std::size_t minute = std::string::npos;
  std::size_t lastPower = std::string::npos;
  std::size_t product = std::string::npos;
  std::size_t sum = std::string::npos;
};

void KeepFirst(std::size_t& place, std::size_t i) {
  if (place == std::string::npos) place = i;
}

// Digits and the characters of tokens, most of a segment, are passed over
// with one look-up instead of a branch on each operator.
constexpr CharSet kOperatorCharacters{"!%'^*/+-" DEGREE_SIGN_TEXT};

OperatorPlaces FindOperatorPlaces(const std::string& segment) {
  OperatorPlaces places;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (!kOperatorCharacters.Holds(segment[i])) continue;
    switch (segment[i]) {
      case '!': KeepFirst(places.factorial, i); break;
      case '%': KeepFirst(places.percent, i); break;
      case kDegreeSign: KeepFirst(places.degree, i); break;
      case '\'': KeepFirst(places.minute, i); break;
      case '^': places.lastPower = i; break;
      case '*':
      case '/': KeepFirst(places.product, i); break;
      case '+':
      case '-': KeepFirst(places.sum, i); break;
      default: break;
    }
  }
  return places;
}

// Postfix operators all come before any binary one; powers are taken from
// the right, the other binary operators from the left.
bool SegmentStep(std::string& segment, std::string& error) {
  if (segment.empty() || segment.front() == '"') return false;
  const std::size_t none = std::string::npos;
  const OperatorPlaces places = FindOperatorPlaces(segment);
  if (places.factorial != none) {
    FactorialStep(segment, places.factorial, error);
  } else if (places.percent != none) {
    PercentStep(segment, places.percent, error);
  } else if (places.degree != none) {
    DegreeStep(segment, places.degree, error);
  } else if (places.minute != none) {
    MinuteStep(segment, places.minute, error);
  } else if (places.lastPower != none) {
    return BinaryStep(segment, places.lastPower, error);
  } else if (places.product != none) {
    return BinaryStep(segment, places.product, error);
  } else if (places.sum != none) {
    return BinaryStep(segment, places.sum, error);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool OperatorStep(std::string& text, std::string& error) {
  error.clear();
  // Most texts are one segment; they need no splitting.
  if (text.find(',') == std::string::npos) return SegmentStep(text, error);
  std::vector<std::string> segments = SplitAtCommas(text);
  bool made = false;
  for (std::string& segment : segments) {
    error.clear();
    made = SegmentStep(segment, error) || made;
    if (!error.empty()) break;
  }
  if (made) text = JoinWithCommas(segments);
  return made;
}

Number Factorial(Number x) {
  if (x == 0 || x == 1) return 1;
  if (x < 0) return std::sqrt(kPi);
  Number r = x;
  Number t = x;
  // Once the product is infinite no further factor can change it; stopping
  // there bounds the loop for any argument.
  while (t > 1 && !std::isinf(r)) {
    t -= 1;
    r *= t;
  }
  if (t == 0.5L) r *= std::sqrt(kPi);
  return r;
}

Number IntegerPower(Number base, Number exponent) {
  if (exponent == 0) return 1;
  // Rounding half to even is symmetric, so the magnitude can be rounded.
  const long n = std::lrint(std::fabs(exponent));
  Number r = 1;
  for (long i = 0; i < n; ++i) {
    if (i % kInterruptCheckInterval == 0 && PowerInterrupted()) break;
    const Number next = r * base;
    // A multiplication that keeps the magnitude (of a product 0 or infinite,
    // with a base of 1 or -1, or stuck among the smallest subnormals) keeps
    // it in every further one, which can then only flip the sign: so the
    // power is known without counting out up to 2^31 multiplications.
    if (std::fabs(next) == std::fabs(r) || std::isnan(next)) {
      const bool flips = base < 0 && (n - 1 - i) % 2 == 1;
      r = flips ? -next : next;
      break;
    }
    r = next;
  }
  if (exponent < 0) r = 1 / r;
  return r;
}
