#pragma once
// What the postfix and the binary operator steps share: the operand
// delimiters, the bracket groups and the checks on a computed value.

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/number.h"
#include "text/text_helpers.h"

// Integral results below this magnitude (at most seventeen digits) are
// written back as plain digits, larger ones as number tokens.
inline constexpr Number kWriteBackLimit = 99999999999999999.953125L;

// True when a value written after `left` needs an operator of its own, that
// is when `left` is not empty and does not end in an arithmetic operator.
bool NeedsOperatorAfter(std::string_view left);

// Position of the "[" of the bracket group whose "]" stands just before
// `position`, or npos. A "]" after "$" ends a number token instead.
std::size_t BracketGroupBefore(const std::string& segment, std::size_t position);

// The exact digits of an integral value below kWriteBackLimit, with a "-"
// before a negative one. Fixed-point text would count a leading term just
// below one as a digit 0 and turn 99999999999999999 into 099999999999999990;
// a negative zero is written 0.
std::string IntegerText(Number value);

// The text that a finite result takes the place of its operation with:
// IntegerText for an integral value below kWriteBackLimit, a number token
// for any other.
inline bool WritesAsDigits(Number value) { return IsInteger(value) && std::fabs(value) < kWriteBackLimit; }
std::string WrittenBack(Number value);

// A value that is infinite or undefined cannot be written back: `value`
// becomes 0 and `error` "Overflow".
void FailWhenNotFinite(Number& value, std::string& error);
