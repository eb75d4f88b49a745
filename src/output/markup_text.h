#pragma once
// Program text put into the XHTML page, as character data or as an
// attribute value.

#include <string>

// `text` with "&", "<" and ">" as references, and without the control
// characters XML forbids (all below the space but the tab: a line end would
// also split an element's line). A hyphen after a hyphen is a reference too,
// so that no "--" ends a comment the text stands in.
std::string MarkupText(const std::string& text);

// The same with the double quote as a reference too, for a value between
// double quotes.
std::string MarkupAttribute(const std::string& text);
