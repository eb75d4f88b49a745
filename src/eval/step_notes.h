#pragma once
// Why a step is the one it is: the rule that made it and what it worked out,
// as the note that EXPLAIN shows beside the step. Every rule's words are in
// one table.

#include <cstdint>
#include <string>
#include <vector>

#include "text/number.h"

enum class StepRule : std::uint8_t {
  kGroup,  // a group's content worked out, the group gone
  kBars,   // an absolute value
  kFactorial,
  kPercent,
  kDegrees,  // an angle in degrees, with its minutes and seconds
  kMinutes,  // an angle in minutes, with its seconds
  kSeconds,
  kPower,
  kProduct,          // a product or a quotient
  kSum,              // a sum or a difference
  kFunction,         // a built-in function of numbers
  kQuotedFunction,   // VAL, DERIV or INT: the operation says what was computed
  kImplicitProduct,  // rewrites that compute nothing
  kSigns,
  kBrackets,
};

// One operation of a step: its text as the expression held it (numbers as
// digits or tokens) and its value. A rewrite has no operation text.
struct WorkedOperation {
  StepRule rule = StepRule::kSum;
  std::string operation;
  Number value = 0;
};

using WorkedOperations = std::vector<WorkedOperation>;

// "operation = value: rule" for each operation, joined by "; ", numbers as
// the steps show them with `decimals`; a rewrite is its rule alone. A
// function's operation is its call, NAME(arguments), and its rule names it;
// a function text's says what it computed: "VAL of F at x", "DERIV of F at
// x", "INT of F from a to b".
std::string NoteText(const WorkedOperations& worked, int decimals);
