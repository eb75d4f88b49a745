#pragma once
// SET: list, show, create, change and remove variables.

#include <string>

#include "commands/command_result.h"

// `argument` is the normalised text after "SET ", empty for the bare form
// (the listing, which prints nothing while quiet is on).
void RunSetCommand(const std::string& argument, PendingMessage& pending);
