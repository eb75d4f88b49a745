#pragma once
// The number conversions as they were first written: slow, but the digits
// they give are the ones the program must keep. The tests compare the
// program's conversions with these.

#include <string>
#include <string_view>

#include "text/number.h"

namespace reference {

std::string ScientificText(Number value);
std::string FixedText(Number value, int decimals);
Number ReadScaledDecimal(std::string_view text, int powerOfTen, bool& ok);
Number ReadDecimal(std::string_view text, bool& ok);
std::string IntegerText(Number value);

}  // namespace reference
