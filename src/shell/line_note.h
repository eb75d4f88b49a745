#pragma once
// A one-line note under the line being edited, in the message colour: why a
// key did nothing, the names a Tab could complete, the text of a search. It
// stands until the next key.

#include <string>

struct LineEdit;

// Shows `note` under the line until the next key. Inside the editor it comes
// before the next key is read; between two edits, with the next one.
void ShowNoteUnderLine(std::string note);

// The editor's part: draws the note asked for, if any, on the row under the
// text (the window scrolls when the text ends on its last row) ...
void DrawPendingNote(LineEdit& edit);
// ... and takes the note away when a key has come.
void TakeNoteAway(const LineEdit& edit);

// No note asked for or shown (tests).
void ResetLineNote();
