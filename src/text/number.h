#pragma once
// The number type of every computation: the x86-64 80-bit extended type.

#include <cmath>
#include <limits>
#include <numbers>

using Number = long double;
static_assert(std::numeric_limits<Number>::digits == 64, "Number must have a 64-bit mantissa");

// The extended values nearest to pi and to ln 10.
inline constexpr Number kPi = std::numbers::pi_v<Number>;
inline constexpr Number kLn10 = std::numbers::ln10_v<Number>;

// True when the value equals its integer part (truncated toward zero).
inline bool IsInteger(Number x) { return x == std::trunc(x); }
