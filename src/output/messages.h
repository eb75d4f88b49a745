#pragma once
// The lines every part prints the same way.

#include <string>

// `message` on a line of its own in the error colour.
void PrintError(const std::string& message);

// PrintError for a failure that the run goes on after but that fails it (an
// output file that cannot be written): the console reports it further.
void PrintRunFailure(const std::string& message);
