#pragma once
// Tab completion of the name before the cursor.

#include <string>
#include <string_view>
#include <vector>

struct LineEdit;

// The names that begin with `prefix`, compared in upper case: the function
// names with their "(", the command words when the name starts the line,
// and the variables; sorted, each once.
std::vector<std::string> NameCompletions(std::string_view prefix, bool startsTheLine);

// Completes the letters before the cursor: one candidate whole, several as
// far as they agree, in the case the name was typed in. `again` (Tab was the
// key before too) lists the candidates under the line when nothing is left
// to add.
void CompleteName(LineEdit& edit, bool again);
