#pragma once
// The real terminal: renders a ScreenModel with ncursesw and feeds it keys.

#include <memory>

#include "platform/screen_model.h"

// Starts curses and returns the console, or nullptr when the terminal is
// smaller than 80x25 (the caller reports it and runs in plain mode). The
// terminal is restored through the program's end hook.
std::unique_ptr<ScreenModel> StartTerminal();
