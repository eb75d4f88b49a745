#include "eval/line_pipeline.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "eval/binary_operators.h"
#include "eval/driver.h"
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

// Whole numbers without leading zeros joined by single binary operators, as
// a counter's SET or a side of IF gives once its names are substituted: the
// extended syntax, the product signs and the number tidying leave such a
// text as it stands, and validation accepts it.
bool IsPlainArithmetic(std::string_view text) {
  bool numberStarts = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      // A zero that starts a number must be the whole number.
      if (numberStarts && c == '0' && i + 1 < text.size() && IsDigit(text[i + 1])) return false;
      numberStarts = false;
    } else if (!numberStarts && IsArithmeticOperator(c)) {
      numberStarts = true;
    } else {
      return false;
    }
  }
  return !numberStarts;
}

// A whole number without leading zeros.
bool IsPlainWholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit) &&
         (text[0] != '0' || text.size() == 1);
}

// Up to eighteen digits a 64-bit integer, and the Number, hold a whole number
// exactly.
constexpr std::size_t kShortDigits = 18;

// A whole number of up to eighteen digits without leading zeros, read as the
// integer it is.
bool ReadShortWholeNumber(std::string_view text, std::int64_t& value) {
  if (text.empty() || text.size() > kShortDigits || (text[0] == '0' && text.size() > 1)) return false;
  std::int64_t read = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    read = read * 10 + (c - '0');
  }
  value = read;
  return true;
}

// An operand of a plain operation: a short whole number, or a name whose
// value is one, which goes in the name's place as it stands.
bool ReadShortOperand(std::string_view operand, std::int64_t& value) {
  if (operand.empty() || !IsAsciiLetter(operand[0])) return ReadShortWholeNumber(operand, value);
  if (!std::all_of(operand.begin(), operand.end(), IsAsciiLetter)) return false;
  const ELEMENT* variable = FindVariable(operand);
  if (variable == nullptr) return false;
  if (variable->plainWhole != kNoPlainWhole) {
    value = variable->plainWhole;
    return true;
  }
  return ReadShortWholeNumber(variable->value, value);
}

// The stages before evaluation; false with `error` set when a name is
// undefined or the expression is not valid.
bool Prepare(std::string& text, const PipelineKind& kind, std::string& error) {
  if (kind.stripSpaces) StripSpaces(text, 1);
  SubstituteVariables(text, error);
  if (!error.empty()) return false;
  if (IsPlainArithmetic(text)) return true;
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

bool ReadPlainInteger(std::string_view text, const PipelineKind& kind, const StepSink& sink,
                      std::int64_t& value) {
  if (kind.answers || sink.TakesSteps() || sink.TakesResult()) return false;
  return ReadShortOperand(text, value);
}

bool ReadPlainValue(const std::string& text, const PipelineKind& kind, const StepSink& sink, Number& value) {
  std::int64_t whole = 0;
  if (ReadPlainInteger(text, kind, sink, whole)) {
    value = static_cast<Number>(whole);
    return true;
  }
  if (kind.answers || sink.TakesSteps() || sink.TakesResult()) return false;
  // Longer whole numbers, as the decimal reader reads them.
  std::string_view plain = text;
  if (!text.empty() && std::all_of(text.begin(), text.end(), IsAsciiLetter)) {
    // A negative value or a token would not stand alone in the name's place.
    const ELEMENT* variable = FindVariable(text);
    if (variable == nullptr) return false;
    plain = variable->value;
  }
  if (!IsPlainWholeNumber(plain)) return false;
  value = TokenValue(plain);
  return true;
}

bool ReadPlainOperation(std::string_view text, const PipelineKind& kind, const StepSink& sink,
                        std::int64_t& result) {
  if (kind.answers || sink.TakesSteps() || sink.TakesResult() || settings.delayMs > 0) return false;
  std::size_t position = 0;
  while (position < text.size() && (IsDigit(text[position]) || IsAsciiLetter(text[position]))) ++position;
  if (position == text.size()) return false;
  LoneOperation operation;
  operation.position = position;
  operation.shortOperands = true;
  if (!ReadShortOperand(text.substr(0, position), operation.left) ||
      !ReadShortOperand(text.substr(position + 1), operation.right) ||
      !IntegerResult(operation, text[position], result))
    return false;
  // No look at the keyboard for a Ctrl+C: a script, the loop that repeats
  // such a step, looks before each of its lines.
  return true;
}

PipelineOutcome RunPipeline(std::string& text, const PipelineKind& kind, StepSink& sink, std::string& error) {
  error.clear();
  if (!Prepare(text, kind, error)) {
    if (kind.answers) sink.Refusal(error);
    return PipelineOutcome::kRefused;
  }
  EvaluateExpression(text, sink, error);
  if (!error.empty()) {
    // Work that Ctrl+C stopped is reported once, back at the prompt, and the
    // output file gets nothing for it.
    if (kind.answers && error != kInterruptedMessage) sink.Error(error);
    return PipelineOutcome::kFailed;
  }
  if (kind.answers) SetVariable("ANS", text);
  return PipelineOutcome::kEvaluated;
}
