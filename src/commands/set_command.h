#pragma once
// SET: list, show, create, change and remove variables.

#include <string>

#include "commands/command_result.h"

// `argument` is the normalised text after "SET ", empty for the bare form
// (the listing, which prints nothing while quiet is on).
void RunSetCommand(const std::string& argument, PendingMessage& pending);

// SET name=expression for one variable, taken apart: the name, and the
// expression it is given, a compound operator already merged into it.
struct SetAssignment {
  std::string name;
  std::string expression;
};

// Takes apart an argument that assigns one variable of a valid name; false
// for every other argument (a listing, ALL, an error), which only
// RunSetCommand carries out.
bool ParseSetAssignment(const std::string& argument, SetAssignment& assignment);

// An assignment taken apart, carried out as RunSetCommand carries it out.
void RunSetAssignment(const SetAssignment& assignment, PendingMessage& pending);
