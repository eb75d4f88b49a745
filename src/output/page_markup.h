#pragma once
// The two forms of a record, and the start of an XHTML page: program text
// (code page 437), lines ending with CR LF.

#include <string>

#include "output/output_record.h"
#include "platform/clock.h"

// A separator line, then one line per entry.
std::string PlainRecord(const OutputRecord& record);

// One element that prints on one page: a rule, then a paragraph per entry.
// A formula's paragraph holds its pieces as inline formulas, each with its
// text as the formula's alternative text, so that a copy keeps what the
// step says.
std::string XhtmlRecord(const OutputRecord& record);

// The page's head, from "<head>" to "</head>": its title names the date of
// the first record.
std::string PageHead(const CalendarDate& date);

// Everything before the first record: the prolog, the head and "<body>".
std::string PageStart(const CalendarDate& date);
