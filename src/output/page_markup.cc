#include "output/page_markup.h"

#include <cstdio>

#include "output/markup_text.h"
#include "output/mathml.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kTextSeparator[] = "----------------------";
constexpr char kMathStart[] = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" alttext=\"";

// A serif text face and a maths face that match it, where installed. The
// colours are the browser's own in either scheme but for errors; a printed
// page is always light, an evaluation is never split across two pages, and
// a note (a heading) stays on the page of the record after it.
constexpr char kStyle[] =
    "<style>\r\n"
    ":root { color-scheme: light dark; }\r\n"
    "body { max-width: 48em; margin: 1em auto; padding: 0 1em; line-height: 1.5;"
    " font-family: \"STIX Two Text\", \"Latin Modern Roman\", Cambria, \"DejaVu Serif\", serif; }\r\n"
    "math { font-family: \"STIX Two Math\", \"Latin Modern Math\", \"Cambria Math\","
    " \"DejaVu Math TeX Gyre\", math; }\r\n"
    ".record { break-inside: avoid; }\r\n"
    ".record:has(.note) { break-after: avoid; }\r\n"
    "hr { border: none; border-top: 1px solid #8888; margin: 1em 0 0.4em; }\r\n"
    "p { margin: 0.2em 0; }\r\n"
    ".step { padding-left: 2em; text-indent: -2em; }\r\n"
    ".error { color: #a30000; }\r\n"
    ".note { font-weight: bold; }\r\n"
    "@media screen and (prefers-color-scheme: dark) { .error { color: #ff9c9c; } }\r\n"
    "@media print { :root { color-scheme: light; } body { max-width: none; margin: 0; } }\r\n"
    "</style>\r\n";

std::string PlainLine(const RecordEntry& entry) {
  const std::string line = entry.assignedName.empty() ? entry.text : entry.assignedName + " = " + entry.text;
  return entry.note.empty() ? line : line + kPlainNoteMark + entry.note;
}

// A step's note is text beside its formulas, dim on screen and in print. Its
// look goes with it, so that a page begun before notes were asked for shows
// them the same way.
std::string NoteSpan(const std::string& note) {
  return "<span class=\"reason\" style=\"margin-left: 1.5em; opacity: 0.65;\">" + MarkupText(note) +
         "</span>";
}

std::string FormulaParagraph(const RecordEntry& entry) {
  std::string paragraph = "<p class=\"step\">";
  bool first = true;
  for (const FormulaPiece& piece : ExpressionToFormulas(entry.text, entry.assignedName)) {
    if (!first) paragraph += "<wbr/>";
    first = false;
    paragraph += kMathStart + MarkupAttribute(piece.text) + "\">" + kLineEnd + piece.markup + "</math>";
  }
  if (!entry.note.empty()) paragraph += NoteSpan(entry.note);
  return paragraph + "</p>" + kLineEnd;
}

std::string TextParagraph(const char* kind, const std::string& text) {
  return std::string("<p class=\"") + kind + "\">" + MarkupText(text) + "</p>" + kLineEnd;
}

}  // namespace

std::string PlainRecord(const OutputRecord& record) {
  std::string text = std::string(kTextSeparator) + kLineEnd;
  for (const RecordEntry& entry : record) text += PlainLine(entry) + kLineEnd;
  return text;
}

std::string XhtmlRecord(const OutputRecord& record) {
  std::string markup = std::string("<div class=\"record\">") + kLineEnd + "<hr/>" + kLineEnd;
  for (const RecordEntry& entry : record) {
    switch (entry.kind) {
      case RecordEntry::Kind::kFormula: markup += FormulaParagraph(entry); break;
      case RecordEntry::Kind::kError: markup += TextParagraph("error", entry.text); break;
      case RecordEntry::Kind::kNote: markup += TextParagraph("note", entry.text); break;
    }
  }
  return markup + "</div>" + kLineEnd;
}

std::string PageHead(const CalendarDate& date) {
  char title[64];
  std::snprintf(title, sizeof title, "<title>QEL Math record %04d-%02d-%02d</title>", date.year, date.month,
                date.day);
  return std::string("<head>") + kLineEnd + "<meta charset=\"utf-8\"/>" + kLineEnd +
         "<meta name=\"viewport\" content=\"width=device-width\"/>" + kLineEnd + title + kLineEnd + kStyle +
         "</head>" + kLineEnd;
}

std::string PageStart(const CalendarDate& date) {
  return std::string("<?xml version=\"1.0\"?>") + kLineEnd +
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">" + kLineEnd + PageHead(date) + "<body>" +
         kLineEnd;
}
