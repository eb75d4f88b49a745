#pragma once
// Hints for the first mistakes of a new user. A line typed at the prompt
// that shows one of them gets, after its message, one line that says what
// to type instead: "Hint: to set a variable, type SET A=5.". SIN(30), which
// gives a value, gets its hint after the result.

#include <string>

#include "eval/line_pipeline.h"

// The longest hint: it fits a row of an 80-column screen without wrapping.
inline constexpr std::size_t kHintColumns = 79;

// The hint for `typed`, a line as typed at the prompt (spaces and case as
// they were), that ended with `outcome`; empty when the line shows no known
// mistake. It names the whole line as meant, every known mistake in it
// mended, or, when that would not fit, a short example.
std::string HintFor(std::string typed, PipelineOutcome outcome);

// Prints the hint for `typed`, if there is one (PrintHint). A line that gave
// a value costs one look at its closing parentheses.
void ShowHint(std::string typed, PipelineOutcome outcome);
