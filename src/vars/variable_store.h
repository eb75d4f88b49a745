#pragma once
// The variables: a list of named value texts in order of creation, with an
// index by name.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

// Marks a value whose integer is not known; no whole number a value holds is
// this low.
inline constexpr std::int64_t kNoWhole = std::numeric_limits<std::int64_t>::min();

struct ELEMENT {
  std::string name;   // upper case
  std::string value;  // as a rule a number token
  std::unique_ptr<ELEMENT> next;
  // The value as the integer it is, when it was set as one, so that an
  // evaluation that reads it need not read its digits.
  std::int64_t whole = kNoWhole;
};

// Creates the variable at the end of the list, or replaces its value in place.
void SetVariable(const std::string& name, const std::string& value);

// SetVariable with a whole number, kept as its digits and as the integer.
void SetWholeVariable(const std::string& name, std::int64_t whole);

// Silent when there is no such variable.
void RemoveVariable(const std::string& name);

// The variable of that name (compared in upper case), or nullptr.
const ELEMENT* FindVariable(std::string_view name);

// The first variable in stored order; walk on with `next`.
const ELEMENT* FirstVariable();

// Empties the store (start-up and tests).
void ClearVariables();

// Replaces variable names in `text` by their values; on return `errorText` is
// empty or names the first undefined variable.
void SubstituteVariables(std::string& text, std::string& errorText);
