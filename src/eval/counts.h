#pragma once
// The combinatorial counts. Each is a product of only the factors that
// matter, in twice the precision of Number: exact while the count is an
// integer that Number holds, within a unit of the last place beyond, and
// infinite only when the count itself leaves the range.

#include "text/number.h"

// n! / ((n - k)! k!). REQUIRES: integers, n >= k >= 0.
Number Combinations(Number n, Number k);

// n! / (n - k)!. REQUIRES: integers, n >= k >= 0.
Number Dispositions(Number n, Number k);

// (a(1) + ... + a(count))! / (a(1)! ... a(count)!). REQUIRES: integers >= 0.
Number Permutations(const Number* a, int count);
