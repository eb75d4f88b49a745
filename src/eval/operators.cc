#include "eval/operators.h"

#include <cmath>
#include <vector>

#include "eval/binary_operators.h"
#include "eval/postfix_operators.h"
#include "eval/wide_number.h"
#include "text/characters.h"
#include "text/text_helpers.h"

namespace {

// sqrt(pi) to about 128 bits.
constexpr WideNumber kRootPi{1.772453850905516027310939L, -1.277140353282479458932842e-20L, 0};
// A factorial whose binary exponent passes this is beyond the range.
constexpr long kOutOfRangeExponent = 16400;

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
  if (x < 0) return kRootPi.hi;
  // The factors are multiplied in twice the precision: a product of a
  // thousand roundings would drift in the last digits shown. Past the range
  // no further factor can bring it back, which bounds the loop for any x.
  WideNumber r = Wide(x);
  Number t = x;
  while (t > 1 && r.exponent <= kOutOfRangeExponent) {
    t -= 1;
    r = Times(r, Wide(t));
  }
  if (t == 0.5L) r = Times(r, kRootPi);
  return Rounded(r);
}
