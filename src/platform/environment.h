#pragma once
// What the program takes from its environment.

#include <string>

// False when NO_COLOR is set and not empty: the user wants no colour at all.
bool ColorsWanted();

// The file that keeps the prompt's history between runs:
// $XDG_STATE_HOME/qelmath/history, or ~/.local/state/qelmath/history when
// that is unset or empty; empty when neither variable gives a place.
std::string HistoryFilePath();
