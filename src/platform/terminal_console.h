#pragma once
// The real terminal: renders a ScreenModel with ncursesw and feeds it keys.

#include <memory>
#include <string>

#include "platform/screen_model.h"

// Starts curses and returns the console, with as many rows and columns as
// the terminal has (a window below 80x24 shows a note instead until it
// grows); or nullptr, with the reason in `whyNot`, when TERM is unset or
// unknown or the terminal cannot place the cursor (the caller reports it and
// runs in plain mode). The terminal is restored through the program's end
// hook.
std::unique_ptr<ScreenModel> StartTerminal(std::string& whyNot);
