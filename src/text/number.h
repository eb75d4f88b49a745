#pragma once
// The number type of every computation: the x86-64 80-bit extended type.

#include <limits>

using Number = long double;
static_assert(std::numeric_limits<Number>::digits == 64, "Number must have a 64-bit mantissa");
