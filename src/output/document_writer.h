#pragma once
// The output document: plain text or XHTML with MathML.
//
// Every record is written under an advisory lock on the file, so programs
// writing one file take turns, record by record. A plain record is one
// write, undone when it fails. The XHTML page is whole on disk after every
// write: a full rewrite puts a new page in its place with one rename, and a
// record written in place goes into the blank room the page keeps before its
// closing tags.
//
// A file operation that fails does not end the program: the writer prints
// "Error: Cannot write file <name> (<system's error text>)." in the error
// colour and switches writeToFile off, and what the file held stays in place.
// The failure fails the run (output/messages.h).

#include "output/output_record.h"

// Appends one record to the output file. Callers test writeToFile themselves.
void WriteRecord(const OutputRecord& record);

// Leaves the output file empty (a later XHTML record starts a fresh page).
// False, with the failure reported, when the file cannot be created.
bool EmptyOutputFile();
