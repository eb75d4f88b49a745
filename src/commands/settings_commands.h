#pragma once
// The commands that show or change a setting: CLS, DEC, COLOR, DELAY, EXPLAIN,
// EXT, RESULTONLY.

#include <string>

#include "commands/command_result.h"

// `word` is the command word; `argument` is empty for the bare form.
// Returns false when `word` is none of these commands.
bool RunSettingsCommand(const std::string& word, const std::string& argument, PendingMessage& pending);

// A whole number in decimal, "$" hexadecimal or "%" binary, 0 to 32767.
bool ReadNumberArgument(const std::string& argument, int& value);
