#include "eval/counts.h"

#include <cmath>

#include "eval/wide_number.h"

namespace {

// A count whose binary exponent passes this is beyond the range of Number.
constexpr long kOutOfRangeExponent = 16400;

// Multiplies `count` by n! / ((n - k)! k!) as the factors (n - m + i) / i,
// i = 1 to m, with m the smaller of k and n - k. Each factor is at least 2,
// so the loop leaves the range within a few thousand turns even where n is
// too large for i to count up to m. False once the count has left it.
bool TimesCombinations(WideNumber& count, Number n, Number k) {
  const Number m = std::fmin(k, n - k);
  for (Number i = 1; i <= m; ++i) {
    count = Divide(Times(count, Wide(n - m + i)), Wide(i));
    if (count.exponent > kOutOfRangeExponent) return false;
  }
  return true;
}

}  // namespace

Number Combinations(Number n, Number k) {
  WideNumber count;
  return TimesCombinations(count, n, k) ? Rounded(count) : HUGE_VALL;
}

// The factors n - i, i = 0 to k - 1, are at least 2 but for the last.
Number Dispositions(Number n, Number k) {
  WideNumber count;
  for (Number i = 0; i < k; ++i) {
    count = Times(count, Wide(n - i));
    if (count.exponent > kOutOfRangeExponent) return HUGE_VALL;
  }
  return Rounded(count);
}

// The product of the combinations of a(j) out of a(1) + ... + a(j).
Number Permutations(const Number* a, int count) {
  WideNumber permutations;
  Number total = 0;
  for (int j = 0; j < count; ++j) {
    total += a[j];
    if (!TimesCombinations(permutations, total, a[j])) return HUGE_VALL;
  }
  return Rounded(permutations);
}
