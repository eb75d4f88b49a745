#pragma once
// The line pipeline: a typed line that is no command, taken to its result.

#include <string>

// Substitution, extended syntax, validation, evaluation and ANS, printing
// any error in the error colour.
void RunLinePipeline(std::string line);

// The validation that every validated caller runs on a trial copy.
bool PassesValidation(const std::string& text);
