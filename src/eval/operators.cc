#include "eval/operators.h"

#include <cmath>

#include "eval/operator_steps.h"
#include "platform/console.h"

namespace {

// Multiplications between two looks for a Ctrl+C: a few microseconds' work.
constexpr long kInterruptCheckInterval = 4096;

}  // namespace

bool OperatorStep(std::string& text, std::string& error) {
  OperatorSteps steps(text);
  const bool made = steps.Next(error);
  if (made) text = steps.Take();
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
    if (i % kInterruptCheckInterval == 0) CheckForInterrupt();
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
