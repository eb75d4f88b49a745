#pragma once
// Quoted functions of X: one silent evaluation of the text at an abscissa,
// and VAL, DERIV and INT built on it.

#include <string>

#include "text/number.h"

// `functionText` keeps its quotes. Sets X to x, then runs the text through
// substitution, validation and the driver, whose steps nothing shows: not
// the console and not the output file. On failure `error` holds the failing stage's message
// (validation's has no "Error: " prefix) and the result is 0. Nesting deeper
// than eight function texts fails with "Error: Functions nested too deeply.".
Number EvaluateFunctionText(const std::string& functionText, Number x, std::string& error);

// `values` are the arguments' values (the quoted text counts 0); `count` how
// many were given. Too few arguments fail with "Error: Invalid argument for"
// and the function's name; so do fewer than 1 or more than 1,000,000
// intervals of INT.
Number FunctionValue(const std::string& functionText, const Number* values, int count, std::string& error);
Number FunctionDerivative(const std::string& functionText, const Number* values, int count,
                          std::string& error);
Number FunctionIntegral(const std::string& functionText, const Number* values, int count, std::string& error);
