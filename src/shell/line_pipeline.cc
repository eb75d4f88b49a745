/*
 * Takes an expression from typed text to result: PrepareLine rewrites the line in place and may
 * refuse it, then the evaluation runs, and its outcome goes to ANS or, on error, to the console
 * and, when `writeToFile` is set, the output.
 */
#include "shell/line_pipeline.h"

#include "eval/driver.h"
#include "output/document_writer.h"
#include "platform/console.h"
#include "vars/settings.h"
#include "text/extended_syntax.h"
#include "text/number_token.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"
#include "text/validation.h"
#include "vars/variable_store.h"

namespace {

void PrintError(const std::string& message) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kErrorColor));
  console.WriteLine(message);
}

}  // namespace

bool PassesValidation(const std::string& text) {
  return IsValidExpression(ToDisplayText(InsertImplicitProducts(text), ShownDecimals()));
}

bool PrepareLine(std::string& line, bool validate, std::string& error) {
  StripSpaces(line, 1);
  SubstituteVariables(line, error);
  // `error` has to come in empty: it is not cleared here, and text found in it after the
  // substitution counts as a failure.
  if (!error.empty()) return false;
  if (settings.extendedSyntax) line = ApplyExtendedSyntax(line);
  if (validate && !PassesValidation(line)) {
    error = "This is not a valid expression.";
    return false;
  }
  StripProductSigns(line);
  TidyNumberText(line, false);
  return true;
}

void RunLinePipeline(std::string line, bool validate) {
  std::string errorText;
  // Errors before the evaluation never reach the output file.
  if (!PrepareLine(line, validate, errorText)) {
    PrintError(errorText);
    return;
  }
  EvaluateExpression(line, errorText);
  if (errorText.empty()) {
    // Skipped when the evaluation reports an error, so a failed line is not stored as ANS.
    SetVariable("ANS", line);
    return;
  }
  PrintError(errorText);
  if (settings.writeToFile) WriteOutput(errorText, false);
}
