#pragma once
// FILE, WRITE and REWRITE: the output file's name and kind, appending, emptying.

#include <string>

// `argument` is the normalised (upper-case) argument, `typedArgument` the same
// text in the case in which it was typed; both empty for the bare form.
void RunFileCommand(const std::string& argument, const std::string& typedArgument);
// A quoted text as the argument of WRITE is a note for the output file.
void RunWriteCommand(const std::string& argument, const std::string& typedArgument);
void RunRewriteCommand();
