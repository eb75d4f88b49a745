#pragma once
// The variables: a list of named value texts in order of creation, with an
// index by name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Marks a value that SetWholeVariable did not write as plain digits.
inline constexpr std::int64_t kNoPlainWhole = -1;

struct ELEMENT {
  std::string name;   // upper case
  std::string value;  // as a rule a number token
  std::unique_ptr<ELEMENT> next;
  // The value as the integer it is, when SetWholeVariable wrote it as plain
  // digits, so that it is not read from them again.
  std::int64_t plainWhole = kNoPlainWhole;
};

// Creates the variable at the end of the list, or replaces its value in place.
void SetVariable(const std::string& name, const std::string& value);

// SetVariable with the digits of `whole`.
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
