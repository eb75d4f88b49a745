/*
 * Sends the events of an evaluation two ways: to the console at once, and into a gathered record
 * that reaches the file only when it ends. Results and refusals go to the console alone.
 */
#include "output/step_printer.h"

#include "output/document_writer.h"
#include "output/echo.h"
#include "output/messages.h"
#include "vars/settings.h"

void StepPrinter::Gather(RecordEntry::Kind kind, const std::string& text, std::string_view assignedName) {
  if (!settings.writeToFile) return;
  if (!record_) record_ = std::make_unique<OutputRecord>();
  record_->push_back(RecordEntry{kind, text, std::string(assignedName), ""});
}

void StepPrinter::Expression(const std::string& shown) {
  if (!settings.resultOnly) EchoLine(shown);
  Gather(RecordEntry::Kind::kFormula, shown, assignedName_);
}

void StepPrinter::Step(const std::string& shown) {
  if (!settings.resultOnly) EchoLine(shown);
  Gather(RecordEntry::Kind::kFormula, shown);
}

void StepPrinter::ExplainedStep(const std::string& shown, const std::string& note) {
  if (!settings.resultOnly) EchoStep(shown, note);
  Gather(RecordEntry::Kind::kFormula, shown);
  // While writing is off Gather makes no record, so there may be no entry to hold the note.
  if (record_) record_->back().note = note;
}

void StepPrinter::Result(const std::string& shown) { EchoLine(shown); }

// Errors before the evaluation never reach the output file.
void StepPrinter::Error(const std::string& message) {
  PrintError(message);
  Gather(RecordEntry::Kind::kError, message);
}

void StepPrinter::Refusal(const std::string& message) { PrintError(message); }

void StepPrinter::WriteGathered() {
  WriteRecord(*record_);
  // The empty pointer lets the next entry start a new record and keeps the destructor from writing
  // this one twice.
  record_.reset();
}
