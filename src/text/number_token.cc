#include "text/number_token.h"
// TODO(number text): stub.
std::string MakeToken(Number) { return "0"; }
Number TokenValue(const std::string&) { return 0; }
std::string ToDisplayText(std::string text) { return text; }
