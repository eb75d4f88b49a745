#pragma once
// The built-in functions.

#include <string>

#include "text/number.h"

// `name` is upper case and one of the 31 function names; `arguments` is the
// group's final text, split at every comma (at most 100 arguments are
// read); `absolute` makes the one argument of a one-argument function
// absolute. On failure `error` holds the message, beginning with "Error: "
// except for a function text that fails validation, and the result is 0; a
// result beyond the range of Number fails with "Error: Overflow.".
Number CallFunction(const std::string& name, const std::string& arguments, bool absolute, std::string& error);
