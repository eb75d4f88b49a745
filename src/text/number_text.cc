#include "text/number_text.h"
// TODO(number text): stub.
std::string ScientificText(Number) { return ""; }
std::string FixedText(Number, int) { return ""; }
Number ReadDecimal(const std::string&, bool& ok) { ok = false; return 0; }
