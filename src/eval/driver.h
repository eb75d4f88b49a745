#pragma once
// The evaluation driver: resolves groups from the innermost outwards and
// reports every step, down to the result, to a step sink.

#include <string>

#include "eval/evaluation_context.h"
#include "eval/step_sink.h"

// Reduces `text` in place to the final text (a number, possibly signed),
// reporting the expression, the steps and the result to `sink`, with the
// decimals, the wait before each step and the look for Ctrl+C of `context`.
// On failure `error` holds the message, beginning with "Error: ", or "This
// is not a valid expression." when a quoted text stands as an operand or the
// final text is no number, or "Interrupted." when a Ctrl+C stopped it; the
// text is then of no use.
void EvaluateExpression(std::string& text, StepSink& sink, const EvaluationContext& context,
                        std::string& error);

// The text of a step as it is shown: numbers with `decimals`, bracket groups
// in parentheses, no trailing zeros.
std::string StepDisplayText(std::string text, int decimals);

// Every "[" becomes "(" and every "]" becomes ")".
std::string BracketsToParentheses(std::string text);
