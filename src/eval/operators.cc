#include "eval/operators.h"
// TODO(operators): stub.
bool OperatorStep(std::string&, std::string& error) { error.clear(); return false; }
Number Factorial(Number) { return 1; }
Number IntegerPower(Number, Number) { return 1; }
