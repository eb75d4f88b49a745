#pragma once
// Text that goes into the edited line, typed or pasted: nothing goes in
// changed. A character the line cannot take is refused whole, and the note
// under the line says why.

#include <string>

struct LineEdit;

// Inserts the character of `key` at the cursor. × ÷ − and the middle dot go
// in as the operators they stand for; false, with the reason in `refusal`,
// for a character the accept mask leaves out or a line that is full.
bool InsertTypedKey(LineEdit& edit, int key, std::string& refusal);

// Inserts `text` at the cursor as if typed; the note tells when it stops at
// the first character the line cannot take.
void InsertTypedText(LineEdit& edit, const std::string& text);

// The terminal's paste key has come: reads the pasted keys up to the end of
// the paste and inserts them as InsertPendingPaste does.
bool TakePaste(LineEdit& edit);

// Inserts the pasted keys that wait, up to the end of a line; true when a
// pasted line end was reached, which takes the line as Enter does, the rest
// waiting for the next edit. At a character the line cannot take the rest of
// the paste is dropped, so that no pasted line runs changed.
bool InsertPendingPaste(LineEdit& edit);

// Drops the pasted keys that wait: after a Ctrl+C, and in tests.
void ResetPaste();
