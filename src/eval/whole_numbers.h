#pragma once
// The whole-number path: a text of whole numbers, alone or around one
// operator, as a counter's SET or a side of IF gives it, worked out without
// the stages and steps that cannot change it. It gives what the full path
// gives, which tests/eval/whole_numbers_test.cc checks on every kind of line;
// RunPipeline and the driver are the only ones to take it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eval/evaluation_context.h"
#include "eval/pipeline_kind.h"
#include "eval/step_notes.h"
#include "eval/step_sink.h"
#include "vars/variable_store.h"

// A text as the one scan of whole numbers finds it: operands joined by single
// binary operators, each a run of digits or a run of letters (a name); or, when
// `joined` is false, any other text.
struct WholeNumberText {
  // The first operator's place: the text before it is the first operand, and
  // with a single operator the text after it is the second. The text's
  // length when there is none.
  std::size_t position = 0;
  // The integers of the first two operands, when they are runs of up to
  // eighteen digits; kNoWhole for any other.
  std::int64_t left = kNoWhole;
  std::int64_t right = kNoWhole;
  std::uint32_t operators = 0;
  bool joined = false;
  bool names = false;         // an operand is a name
  bool leadingZeros = false;  // a run of digits starts with a 0 before another digit

  // The driver's two shapes, once the names are substituted: digits alone,
  // and one operator between two runs of digits.
  bool IsNumber() const { return joined && !names && operators == 0; }
  bool IsOperation() const { return joined && !names && operators == 1; }
  // Whole numbers without leading zeros and the operators between them: the
  // extended syntax, the product signs and the number tidying leave such a
  // text as it stands, and validation accepts it.
  bool IsPlainArithmetic() const { return joined && !names && !leadingZeros; }
};

WholeNumberText ScanWholeNumbers(std::string_view text);

// The step of a text that IsOperation, as `scan` found it: a sum, difference
// or product of operands of up to eighteen digits, whose result is written
// back as plain digits, in integer arithmetic; any other operation, and
// every one whose work goes to `worked`, as BinaryStep makes it.
void WholeOperationStep(std::string& text, const WholeNumberText& scan, std::string& error,
                        WorkedOperation* worked = nullptr);

// RunPipeline's shortcut for a line that is a whole number, a name whose
// value is one, or one of + - * between two such of up to eighteen digits,
// when the work shows nothing: `kind` gives no answer, `sink` takes nothing
// and no step is waited for. True when it took the line: the value the
// stages give is then `whole` when it has up to eighteen digits, and `text`
// otherwise. False, with both unchanged, for any other line or work.
bool TakeWholeNumberPath(const std::string& line, const PipelineKind& kind, const StepSink& sink,
                         const EvaluationContext& context, std::string& text, std::int64_t& whole);
