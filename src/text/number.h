#pragma once
// The number type of every computation: the x86-64 80-bit extended type.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

using Number = long double;
static_assert(std::numeric_limits<Number>::digits == 64, "Number must have a 64-bit mantissa");

// The extended values nearest to pi and to ln 10.
inline constexpr Number kPi = std::numbers::pi_v<Number>;
inline constexpr Number kLn10 = std::numbers::ln10_v<Number>;

// True when the value is a whole number. Rounding to nearest leaves exactly
// the whole numbers unchanged, as truncation does; std::trunc would switch
// the x87 unit's rounding mode there and back, which stalls it.
inline bool IsInteger(Number x) { return x == std::rint(x); }

// A whole number below 2^63 in magnitude, as a 64-bit integer; a larger one
// gives the lowest integer, as the hardware's conversion does. It is read
// from the bits, for the same reason: the conversion operator switches the
// rounding mode to truncate.
inline std::int64_t WholeNumber(Number whole) {
  const auto bits = std::bit_cast<unsigned __int128>(whole);
  const auto mantissa = static_cast<std::uint64_t>(bits);
  const int exponent = static_cast<int>((bits >> 64) & 0x7FFF) - 16383;
  if (mantissa == 0 || exponent < 0) return 0;
  if (exponent >= 63) return std::numeric_limits<std::int64_t>::min();
  const auto magnitude = static_cast<std::int64_t>(mantissa >> (63 - exponent));
  return std::signbit(whole) ? -magnitude : magnitude;
}
