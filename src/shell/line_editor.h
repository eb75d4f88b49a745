#pragma once
// The line editor: edits one line in place inside the output window and
// returns the name of the key that ended the edit.

#include <cstdint>
#include <string>

#include "text/accepted_characters.h"

// Edits `text` at window position (`startColumn`, `startRow`), drawn through
// the coloured echo, with `maxLength` cells blanked with `fillChar`. Returns
// the one-character name of Enter, Esc, Tab (with bit 11 of the mask;
// otherwise Tab completes a name), Ctrl+C, Ctrl+L, Ctrl+D (code 4) on an
// empty text, or "Up", "Down", "Ins", "F2" to "F10". Page Up and Page Down never
// reach it: the console scrolls its view with them.
// `cursorOffset` counts from the end of the text (0 after the last
// character, never positive); `startRow` moves up when the window scrolls.
// A character the mask leaves out, or one past `maxLength`, is refused with
// a note under the line. The caller decides what Ctrl+C does: the prompt
// ends the program, a script's input stops the script.
std::string EditLine(std::string& text, int& cursorOffset, int& startColumn, int& startRow, int maxLength,
                     char fillChar, std::uint32_t acceptMask);

// Writes `lead` (the prompt, the mark of an INPUT$) in the prompt colour at
// the cursor; the line to edit starts after it.
void WriteLead(const std::string& lead, int& startColumn, int& startRow);

// Puts the cursor on the last character of a line that an edit has ended,
// so that a line break goes after the whole line, wherever the cursor stood.
void PlaceCursorAfterLine(std::string text, int startColumn, int startRow);

// No note, paste or cut kept from before (tests, a new run).
void ResetLineEditor();
