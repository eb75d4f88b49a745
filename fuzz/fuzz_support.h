#pragma once
// Shared set-up of the fuzz targets: a plain console that reads the given
// typed text and discards what it writes, a fresh program state, and a
// private working directory, emptied at every input, for whatever the input
// makes the program write.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Call at the start of every input; `typed` is what the keyboard will give.
void PrepareFuzzRun(const std::string& typed = "");

// Runs `run`; when it ends the program (an INPUT$ or KEY$ after the typed
// text has run out does), only this input ends.
void RunUntilProgramEnds(const std::function<void()>& run);

std::string FuzzText(const std::uint8_t* data, std::size_t size);

// True when the text names a command that reaches outside the working
// directory or loops by design (FILE, EXEC, GOTO), in any case.
bool ReachesOutside(const std::string& text);

// True when a script could name such a command once its INPUT$ and KEY$
// markers are replaced by `typed` text that went through SafeTypedText.
bool ScriptReachesOutside(const std::string& script);

// The typed text without the letters of FILE, EXEC and GOTO, so that no
// replaced marker can complete one of those words.
std::string SafeTypedText(const std::string& typed);
