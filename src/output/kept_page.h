#pragma once
// What a full rewrite of the XHTML page keeps of the page on disk.

#include <string>

struct KeptPage {
  std::string lines;  // bytes as on disk, each line ending with CR LF
  bool bodySeen = false;
};

// The page's lines up to the one holding "</body>", kept only when a
// "<body>" came before; what stands before "</body>" on its line is body
// content and stays, so that a body opened and closed on one line keeps its
// opening tag.
//
// Earlier versions of this program wrote the head "<head></head>", after a
// stylesheet line that names a file they never shipped; such a page gets
// `head` in their place. Any other head is kept as it stands.
//
// In the body, what a writer killed while writing into the room left there
// goes: a "-->" that closes no comment, a comment that holds only blanks or
// an entry's markup (one that starts with "<"), and lines of blanks, which
// are rooms. The rewrite adds one room of its own.
KeptPage KeptPart(const std::string& document, const std::string& head);
