#pragma once
// SET: list, show, create, change and remove variables.

#include <string>

#include "commands/dispatcher.h"

// `argument` is empty for the bare form (the listing).
void RunSetCommand(const std::string& argument, PendingMessage& pending);
