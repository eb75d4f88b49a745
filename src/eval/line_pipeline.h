#pragma once
// The line pipeline: the stages that take a typed text to its value. Every
// caller runs the same stages in the same order; what differs between them
// is a record of which stages run.

#include <cstdint>
#include <string>
#include <string_view>

#include "eval/step_sink.h"
#include "text/number.h"

enum class NumberTidying : std::uint8_t {
  kNone,
  kFull,               // unary plus, leading and trailing zeros
  kTrailingZerosOnly,  // only the trailing zeros after a decimal point
};

// The stages of one kind of line, in the order they run: spaces removed,
// variables substituted (always), the extended syntax when EXT is on, the
// validation of a trial copy, the product signs stripped (always), the number
// text tidied, the evaluation (always). `answers`: the result goes to ANS and
// every error is reported to the sink.
struct PipelineKind {
  bool stripSpaces;
  bool extendedSyntax;
  bool validate;
  NumberTidying tidying;
  bool answers;
};

// A line typed at the prompt, and the expression of WRITE.
inline constexpr PipelineKind kPromptLine{true, true, true, NumberTidying::kFull, true};
// A script line is not validated.
inline constexpr PipelineKind kScriptLine{true, true, false, NumberTidying::kFull, true};
// A side of a script's IF: its errors go unreported, the side counts 0.
inline constexpr PipelineKind kConditionSide{true, true, false, NumberTidying::kFull, false};
// The expression of SET, which keeps unary plus signs and leading zeros.
inline constexpr PipelineKind kSetValue{false, true, true, NumberTidying::kTrailingZerosOnly, false};
// A function text of VAL, DERIV or INT, run with a QuietSink.
inline constexpr PipelineKind kFunctionText{false, false, true, NumberTidying::kNone, false};

enum class PipelineOutcome : std::uint8_t {
  kEvaluated,  // `text` holds the result
  kRefused,    // an undefined name or an invalid expression, before evaluation
  kFailed,     // the evaluation failed
};

// Runs the stages of `kind` on `text` in place, the evaluation reporting to
// `sink`. `error` holds the message of a failed stage.
PipelineOutcome RunPipeline(std::string& text, const PipelineKind& kind, StepSink& sink, std::string& error);

// The value that RunPipeline followed by TokenValue gives for `text`, read
// directly when the text is a run of digits or a name whose value is one and
// `sink` takes nothing: such a text passes over every stage and reports
// nothing. False, with `value` unchanged, for any other text or sink and for
// a kind that answers.
bool ReadPlainValue(const std::string& text, const PipelineKind& kind, const StepSink& sink, Number& value);

// ReadPlainValue for a whole number of up to eighteen digits, or a name whose
// value is one, given as the integer it is.
bool ReadPlainInteger(std::string_view text, const PipelineKind& kind, const StepSink& sink,
                      std::int64_t& value);

// The integer whose digits RunPipeline gives for `text`, worked out directly
// when the text is one of + - * between two operands, each a whole number of
// up to eighteen digits without leading zeros or a name whose value is one,
// the result is written back as plain digits, and `sink` takes nothing and no
// step is paused for: such a text passes over every stage but the
// operator's step, which reports nothing. False, with `result` unchanged, for
// any other text, sink or settings and for a kind that answers.
bool ReadPlainOperation(std::string_view text, const PipelineKind& kind, const StepSink& sink,
                        std::int64_t& result);

// The validation that every validated kind runs on a trial copy.
bool PassesValidation(const std::string& text);
