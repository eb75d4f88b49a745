#pragma once
// The line pipeline: a typed line that is no command, taken to its result.

#include <string>

// The stages before evaluation: spaces removed, variables substituted, the
// extended syntax, the validation of a trial copy (when `validate`), and the
// product signs and number text tidied. False with `error` set when a name is
// undefined or the expression is not valid.
bool PrepareLine(std::string& line, bool validate, std::string& error);

// The prepared line evaluated and stored in ANS, any error printed in the
// error colour. Script lines are not validated.
void RunLinePipeline(std::string line, bool validate = true);

// The validation that every validated caller runs on a trial copy.
bool PassesValidation(const std::string& text);
