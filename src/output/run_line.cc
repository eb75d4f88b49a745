/*
 * Gives each line its own printer, whose destructor writes any record still gathered.
 */
#include "output/run_line.h"

#include "output/step_printer.h"

PipelineOutcome RunLinePipeline(std::string line, const PipelineKind& kind) {
  StepPrinter printer;
  std::string error;
  return RunPipeline(line, kind, printer, error);
}
