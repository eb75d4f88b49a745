#include "text/rewrites.h"
// TODO(driver): stub.
int OperandEnd(const std::string& text, int) { return static_cast<int>(text.size()); }
std::string StripProductSigns(std::string text) { return text; }
std::string TidyNumberText(std::string text, bool) { return text; }
