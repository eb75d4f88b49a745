#pragma once
// What the program takes from its environment.

#include <string>

// False when NO_COLOR is set and not empty: the user wants no colour at all.
bool ColorsWanted();

// The file that keeps the prompt's history between runs:
// $XDG_STATE_HOME/qelmath/history, or ~/.local/state/qelmath/history when
// that is unset, empty or no full path (which the base-directory rules say to
// ignore). Empty, with the reason in `whyNone`, when neither variable gives
// a place.
std::string HistoryFilePath(std::string& whyNone);
