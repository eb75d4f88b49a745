#pragma once
// The line pipeline: the stages that take a typed text to its value. Every
// caller runs the same stages in the same order; what differs between them
// is a record of which stages run (eval/pipeline_kind.h).

#include <cstdint>
#include <string>

#include "eval/evaluation_context.h"
#include "eval/pipeline_kind.h"
#include "eval/step_sink.h"
#include "eval/whole_numbers.h"
#include "platform/console.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

enum class PipelineOutcome : std::uint8_t {
  kEvaluated,  // `text` holds the result
  kRefused,    // an undefined name or an invalid expression, before evaluation
  kFailed,     // the evaluation failed
};

// The context of the settings and the console as they stand: DEC, DELAY,
// the console's pause and its record of Ctrl+C. Made for every line, so
// made where it is used.
inline EvaluationContext CurrentEvaluationContext() {
  return {ShownDecimals(), settings.delayMs, [](int milliseconds) { TheConsole().Pause(milliseconds); },
          CheckForInterrupt};
}

// Runs the stages of `kind` on `text` in place, the evaluation reporting to
// `sink` with the settings and the console as they stand. `error` holds the
// message of a failed stage.
PipelineOutcome RunPipeline(std::string& text, const PipelineKind& kind, StepSink& sink, std::string& error);

// The same for a caller that keeps the value: `line` stays as it is, and
// its value comes back as `whole` when the whole-number path worked it out
// to a whole number of up to eighteen digits (eval/whole_numbers.h), or else
// as `text`, with `whole` kNoWhole.
PipelineOutcome RunPipeline(const std::string& line, const PipelineKind& kind, StepSink& sink,
                            std::string& text, std::int64_t& whole, std::string& error);

// The stages of RunPipeline once the whole-number path passed `line` by.
PipelineOutcome RunStages(const std::string& line, const PipelineKind& kind, StepSink& sink,
                          const EvaluationContext& context, std::string& text, std::string& error);

// Inline, so that a line the whole-number path takes costs no call of its
// own: a script's loop makes one at every turn.
inline PipelineOutcome RunPipeline(const std::string& line, const PipelineKind& kind, StepSink& sink,
                                   std::string& text, std::int64_t& whole, std::string& error) {
  error.clear();
  whole = kNoWhole;
  const EvaluationContext context = CurrentEvaluationContext();
  if (TakeWholeNumberPath(line, kind, sink, context, text, whole)) return PipelineOutcome::kEvaluated;
  return RunStages(line, kind, sink, context, text, error);
}

// The validation that every validated kind runs on a trial copy.
bool PassesValidation(const std::string& text);
