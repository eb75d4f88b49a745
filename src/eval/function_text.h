#pragma once
// Quoted functions of X: one silent evaluation of the text at an abscissa,
// and VAL, DERIV and INT built on it.

#include <string>

#include "text/number.h"

// `functionText` keeps its quotes. Sets X to x first.
Number EvaluateFunctionText(const std::string& functionText, Number x, std::string& error);

// `values` are the arguments' values (the quoted text counts 0); `count` how
// many were given.
Number FunctionValue(const std::string& functionText, const Number* values, int count,
                     std::string& error);
Number FunctionDerivative(const std::string& functionText, const Number* values, int count,
                          std::string& error);
Number FunctionIntegral(const std::string& functionText, const Number* values, int count,
                        std::string& error);
