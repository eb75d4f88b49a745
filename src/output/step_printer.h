#pragma once
// The steps of an evaluation on the console, through the coloured echo, and
// in the output file while writing is on.

#include <string>

#include "eval/line_pipeline.h"
#include "eval/step_sink.h"

// Result-only mode shows only the result on the console; the file still gets
// every step. While quiet is on the console shows no step and no result;
// errors show always.
class StepPrinter : public StepSink {
 public:
  bool TakesSteps() const override;
  bool TakesResult() const override;
  void Expression(const std::string& shown) override;
  void Step(const std::string& shown) override;
  void Result(const std::string& shown) override;
  void Error(const std::string& message) override;
  void Refusal(const std::string& message) override;
};

// `line` taken through the stages of `kind`, its steps printed.
void RunLinePipeline(std::string line, const PipelineKind& kind = kPromptLine);
