#pragma once
// INPUT$ at the keyboard: the line editor, after a mark that shows that the
// script waits for a line.

#include <string>

// Reads the line that takes the place of an INPUT$. The keys are the
// prompt's; Enter ends the line, even an empty one. A console that is not
// interactive reads its next line instead.
std::string ReadScriptInput();
