#pragma once
// The built-in functions.

#include <string>

#include "text/number.h"

// `name` is upper case and one of the 31 function names; `arguments` is the
// group's final text. On failure `error` holds the message, beginning with
// "Error: ".
Number CallFunction(const std::string& name, const std::string& arguments, bool absolute,
                    std::string& error);
