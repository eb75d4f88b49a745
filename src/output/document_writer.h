#pragma once
// The output document: plain text or XHTML with MathML.

#include <string>

// Appends one entry to the output file; `separator` marks the start of a new
// evaluation. Callers test writeToFile themselves.
void WriteOutput(const std::string& text, bool separator);
