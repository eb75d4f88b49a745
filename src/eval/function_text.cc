#include "eval/function_text.h"
// TODO(functions): stub.
Number EvaluateFunctionText(const std::string&, Number, std::string& error) { error.clear(); return 0; }
Number FunctionValue(const std::string&, const Number*, int, std::string& error) { error.clear(); return 0; }
Number FunctionDerivative(const std::string&, const Number*, int, std::string& error) { error.clear(); return 0; }
Number FunctionIntegral(const std::string&, const Number*, int, std::string& error) { error.clear(); return 0; }
