#pragma once
// The output document: plain text or XHTML with MathML.
//
// Every entry is written under an advisory lock on the file, so programs
// writing one file take turns. A plain entry is one write, undone when it
// fails. The XHTML page is whole on disk after every write: a full rewrite
// puts a new page in its place with one rename, and an entry written in place
// goes into the blank room the page keeps before its closing tags.
//
// A file operation that fails does not end the program: the writer prints
// "Error: Cannot write file <name> (<system's error text>)." in the error
// colour and switches writeToFile off, and what the file held stays in place.
// The failure fails the run (output/messages.h).

#include <string>

// Appends one entry to the output file; `separator` marks the start of a new
// evaluation. Callers test writeToFile themselves.
void WriteOutput(const std::string& text, bool separator);

// Leaves the output file empty (a later XHTML entry starts a fresh document).
// False, with the failure reported, when the file cannot be created.
bool EmptyOutputFile();
