#pragma once
// Ctrl+R: the search of the stored lines, newest first.

#include <string>

struct LineEdit;

// The newest stored line below slot `before` that holds `needle` (compared
// in upper case); 0 when none does.
int FindInHistory(const std::string& needle, int before);

// Runs a search on the edited line: typed characters extend the searched
// text and show the newest line that holds it, Ctrl+R goes on to older
// lines, Backspace takes a character back. Returns kEnter to take the line
// shown; -1 after Esc or Ctrl+G, which put the line back as it was; any
// other key ends the search with the line shown and is returned for the
// editor to handle (for an extended key its 0, the scan code unread).
int SearchHistory(LineEdit& edit);
