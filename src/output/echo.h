#pragma once
// The coloured echo of expressions.

#include <cstdint>
#include <string>

// Writes text at the cursor, coloured by parenthesis depth and operator when
// exprColors is on; nothing while quiet is on.
void EchoExpression(const std::string& text, std::int16_t& closeCount, std::int16_t& openCount);

// The same followed by a line break.
void EchoLine(const std::string& text, std::int16_t& closeCount, std::int16_t& openCount);

// For callers that do not keep the counts.
void EchoLine(const std::string& text);

// A step's line: its text, then its note when there is one. The screen
// shows the note two columns after the step in the message colour, or
// indented on the rows below, cut at spaces, when it does not fit beside it;
// the plain console writes it after kPlainNoteMark.
void EchoStep(const std::string& text, const std::string& note);
