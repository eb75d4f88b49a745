#pragma once
// The kinds of line that run through the line pipeline: for each, a record
// of which stages run.

#include <cstdint>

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
