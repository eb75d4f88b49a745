#include "eval/line_pipeline.h"

#include <utility>

#include "eval/driver.h"
#include "eval/evaluation_context.h"
#include "eval/whole_numbers.h"
#include "platform/console.h"
#include "text/extended_syntax.h"
#include "text/number_token.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"
#include "text/validation.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

bool PassesValidation(const std::string& text) {
  return IsValidExpression(ToDisplayText(InsertImplicitProducts(text), ShownDecimals()));
}

namespace {

// The stages before evaluation; false with `error` set when a name is
// undefined or the expression is not valid.
bool Prepare(std::string& text, const PipelineKind& kind, std::string& error) {
  if (kind.stripSpaces) StripSpaces(text, 1);
  SubstituteVariables(text, error);
  if (!error.empty()) return false;
  // A counter's SET or a side of IF, once its names are substituted.
  if (ScanWholeNumbers(text).IsPlainArithmetic()) return true;
  if (kind.extendedSyntax && settings.extendedSyntax) text = ApplyExtendedSyntax(text);
  if (kind.validate && !PassesValidation(text)) {
    error = kNotValidExpression;
    return false;
  }
  StripProductSigns(text);
  if (kind.tidying != NumberTidying::kNone)
    TidyNumberText(text, kind.tidying == NumberTidying::kTrailingZerosOnly);
  return true;
}

// The stages in place, after the whole-number path passed the text by.
PipelineOutcome RunStages(std::string& text, const PipelineKind& kind, StepSink& sink,
                          const EvaluationContext& context, std::string& error) {
  if (!Prepare(text, kind, error)) {
    if (kind.answers) sink.Refusal(error);
    return PipelineOutcome::kRefused;
  }
  EvaluateExpression(text, sink, context, error);
  if (!error.empty()) {
    // Work that Ctrl+C stopped is reported once, back at the prompt, and the
    // output file gets nothing for it.
    if (kind.answers && error != kInterruptedMessage) sink.Error(error);
    return PipelineOutcome::kFailed;
  }
  if (kind.answers) SetVariable("ANS", text);
  return PipelineOutcome::kEvaluated;
}

}  // namespace

PipelineOutcome RunPipeline(std::string& text, const PipelineKind& kind, StepSink& sink, std::string& error) {
  error.clear();
  const EvaluationContext context = CurrentEvaluationContext();
  std::string value;
  std::int64_t whole = kNoWhole;
  if (TakeWholeNumberPath(text, kind, sink, context, value, whole)) {
    text = whole != kNoWhole ? std::to_string(whole) : std::move(value);
    return PipelineOutcome::kEvaluated;
  }
  return RunStages(text, kind, sink, context, error);
}

PipelineOutcome RunStages(const std::string& line, const PipelineKind& kind, StepSink& sink,
                          const EvaluationContext& context, std::string& text, std::string& error) {
  text = line;
  return RunStages(text, kind, sink, context, error);
}
