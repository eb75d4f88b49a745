#pragma once
// Words, cuts and putting the last cut back: Alt+B/F, Ctrl+K/U/W, Ctrl+Y.

#include <string>

struct LineEdit;

// A word is a run of letters, digits and points. The index where the word
// before `index` starts, skipping what lies between: 0 when none is left.
int WordStartBefore(const std::string& text, int index);
// The index just after the end of the word after `index`: the text's length
// when none is left.
int WordEndAfter(const std::string& text, int index);

// Cuts the characters from index `from` up to `to` and keeps them for
// PutBackCut; the cursor goes to `from`. Cutting nothing keeps the last cut.
void CutText(LineEdit& edit, int from, int to);
// Inserts the last cut at the cursor, as far as the line can take it.
void PutBackCut(LineEdit& edit);

// Nothing cut yet (tests).
void ResetCuts();
