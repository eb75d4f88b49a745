#include "eval/functions.h"
// TODO(functions): stub.
Number CallFunction(const std::string&, const std::string&, bool, std::string& error) { error.clear(); return 0; }
