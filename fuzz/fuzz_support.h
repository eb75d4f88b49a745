#pragma once
// Shared set-up of the fuzz targets: a plain console that reads nothing and
// discards what it writes, a fresh program state, and a private working
// directory for whatever the input makes the program write.

#include <cstddef>
#include <cstdint>
#include <string>

// Call at the start of every input.
void PrepareFuzzRun();

std::string FuzzText(const std::uint8_t* data, std::size_t size);

// True when the text names a command that reaches outside the working
// directory or loops by design (FILE, EXEC, GOTO), in any case.
bool ReachesOutside(const std::string& text);
