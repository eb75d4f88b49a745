/*
 * One pass over the text serves both forms, which differ only in whether a double quote becomes a
 * reference.
 */
#include "output/markup_text.h"

namespace {

std::string Escaped(const std::string& text, bool quotes) {
  std::string escaped;
  escaped.reserve(text.size());
  char before = '\0';
  for (char c : text) {
    // A dropped character leaves `before` as it was, so hyphens it stood between still count as
    // neighbours: "-", a line feed, "-" gives "-&#45;".
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') continue;
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += quotes ? "&quot;" : "\""; break;
      case '-': escaped += before == '-' ? "&#45;" : "-"; break;
      default: escaped += c;
    }
    before = c;
  }
  return escaped;
}

}  // namespace

std::string MarkupText(const std::string& text) { return Escaped(text, false); }

std::string MarkupAttribute(const std::string& text) { return Escaped(text, true); }
