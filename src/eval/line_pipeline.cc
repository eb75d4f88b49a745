#include "eval/line_pipeline.h"

#include "eval/driver.h"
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

}  // namespace

PipelineOutcome RunPipeline(std::string& text, const PipelineKind& kind, StepSink& sink, std::string& error) {
  error.clear();
  if (!Prepare(text, kind, error)) {
    if (kind.answers) sink.Refusal(error);
    return PipelineOutcome::kRefused;
  }
  EvaluateExpression(text, sink, error);
  if (!error.empty()) {
    if (kind.answers) sink.Error(error);
    return PipelineOutcome::kFailed;
  }
  if (kind.answers) SetVariable("ANS", text);
  return PipelineOutcome::kEvaluated;
}
