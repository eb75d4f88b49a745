/*
 * Sends the lines of an evaluation to the console echo, the output file or both, as the global
 * settings stand at that moment. RunLinePipeline passes a fresh StepPrinter to the pipeline as its
 * sink; expressions and steps share Record, which tests the two destinations separately.
 */
#include "output/step_printer.h"

#include "output/document_writer.h"
#include "output/echo.h"
#include "output/messages.h"
#include "vars/settings.h"

namespace {

void Record(const std::string& shown, bool separator) {
  if (!settings.resultOnly) EchoLine(shown);
  if (settings.writeToFile) WriteOutput(shown, separator);
}

}  // namespace

// With writeToFile on, steps are taken even in quiet mode, because Record still has to put them in
// the file.
bool StepPrinter::TakesSteps() const {
  return settings.writeToFile || (!settings.quiet && !settings.resultOnly);
}

bool StepPrinter::TakesResult() const { return settings.resultOnly && !settings.quiet; }

void StepPrinter::Expression(const std::string& shown) { Record(shown, true); }

void StepPrinter::Step(const std::string& shown) { Record(shown, false); }

void StepPrinter::Result(const std::string& shown) { EchoLine(shown); }

// Errors before the evaluation never reach the output file.
void StepPrinter::Error(const std::string& message) {
  PrintError(message);
  if (settings.writeToFile) WriteOutput(message, false);
}

void StepPrinter::Refusal(const std::string& message) { PrintError(message); }

void RunLinePipeline(std::string line, const PipelineKind& kind) {
  StepPrinter printer;
  std::string error;
  RunPipeline(line, kind, printer, error);
}
