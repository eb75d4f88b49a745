#pragma once
// The output document: plain text or XHTML with MathML.
//
// A file operation that fails does not end the program: the writer prints
// "Error: Cannot write file <name> (<system's error text>)." in the error
// colour and switches writeToFile off, and what the file held stays in place.

#include <string>

// Appends one entry to the output file; `separator` marks the start of a new
// evaluation. Callers test writeToFile themselves.
void WriteOutput(const std::string& text, bool separator);

// Leaves the output file empty (a later XHTML entry starts a fresh document).
// False, with the failure reported, when the file cannot be created.
bool EmptyOutputFile();
