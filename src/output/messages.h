#pragma once
// The lines every part prints the same way.

#include <string>

// `message` on a line of its own in the error colour.
void PrintError(const std::string& message);

// How many error lines PrintError has printed in this run: lines given with
// -e that show any end the program with status 1.
int ErrorLinesShown();
