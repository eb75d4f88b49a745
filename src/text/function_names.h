#pragma once
// The 31 built-in function names. Every name stands before any shorter name
// that ends it (ASIN before SIN), which the removal in validation relies on.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 31> kFunctionNames = {
    "ASIN",  "SIN",  "ACOS",  "COS",  "ATAN", "TAN", "ACOT", "COT", "ASEC",  "SEC",   "ACSC",
    "CSC",   "DEG",  "RAD",   "LN",   "LOG",  "EXP", "SQRT", "ABS", "TRUNC", "ROUND", "MEAN",
    "COMBR", "COMB", "DISPR", "DISP", "PERM", "RND", "VAL",  "INT", "DERIV"};

// `upperName` is compared whole and exactly.
inline bool IsFunctionName(std::string_view upperName) {
  for (std::string_view name : kFunctionNames) {
    if (name == upperName) return true;
  }
  return false;
}
