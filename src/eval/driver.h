#pragma once
// The evaluation driver: resolves groups from the innermost outwards and
// shows every step, down to the result.

#include <string>

// Returns the final text (a number, possibly signed); on failure `error`
// holds the message, beginning with "Error: ", and the result is of no use.
std::string EvaluateExpression(std::string text, std::string& error);

// Every "[" becomes "(" and every "]" becomes ")".
std::string BracketsToParentheses(std::string text);
