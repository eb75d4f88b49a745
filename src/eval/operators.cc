#include "eval/operators.h"

#include <cmath>

#include "eval/operator_steps.h"
#include "eval/wide_number.h"

namespace {

// sqrt(pi) to about 128 bits.
constexpr WideNumber kRootPi{1.772453850905516027310939L, -1.277140353282479458932842e-20L, 0};
// A factorial whose binary exponent passes this is beyond the range.
constexpr long kOutOfRangeExponent = 16400;

}  // namespace

bool OperatorStep(std::string& text, std::string& error) {
  OperatorSteps steps(text);
  const bool made = steps.Next(error);
  if (made) text = steps.Take();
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
