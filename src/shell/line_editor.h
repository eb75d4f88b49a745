#pragma once
// The line editor: edits one line in place inside the output window and
// returns the name of the key that ended the edit.

#include <cstdint>
#include <string>

#include "text/accepted_characters.h"

// Edits `text` at window position (`startColumn`, `startRow`), drawn through
// the coloured echo, with `maxLength` cells blanked with `fillChar`. Returns
// the one-character name of Enter, Esc or Tab, or "Up", "Down", "Ins", "F2"
// to "F10", and Ctrl+D (code 4) on an empty text. Page Up and Page Down
// never reach it: the console scrolls its view with them.
// `cursorOffset` counts from the end of the text (0 after the last
// character, never positive); `startRow` moves up when the window scrolls.
// Ctrl+C ends the program through EndProgram.
std::string EditLine(std::string& text, int& cursorOffset, int& startColumn, int& startRow, int maxLength,
                     char fillChar, std::uint32_t acceptMask);
