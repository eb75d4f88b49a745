#include "eval/driver.h"
// TODO(driver): stub.
std::string EvaluateExpression(std::string text, std::string& error) { error.clear(); return text; }
std::string BracketsToParentheses(std::string text) { return text; }
