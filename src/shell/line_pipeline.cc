#include "shell/line_pipeline.h"

#include "eval/driver.h"
#include "output/document_writer.h"
#include "platform/console.h"
#include "shell/settings.h"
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
  return IsValidExpression(ToDisplayText(InsertImplicitProducts(text)));
}

void RunLinePipeline(std::string line) {
  line = StripSpaces(line, 1);
  std::string errorText;
  SubstituteVariables(line, errorText);
  if (!errorText.empty()) {
    PrintError(errorText);
    return;
  }
  if (settings.extendedSyntax) line = ApplyExtendedSyntax(line);
  if (!PassesValidation(line)) {
    PrintError("This is not a valid expression.");
    return;
  }
  line = EvaluateExpression(TidyNumberText(StripProductSigns(line), false), errorText);
  if (errorText.empty()) {
    SetVariable("ANS", line);
    return;
  }
  PrintError(errorText);
  if (settings.writeToFile) WriteOutput(errorText, false);
}
