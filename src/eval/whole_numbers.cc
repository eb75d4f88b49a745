#include "eval/whole_numbers.h"

#include <charconv>

#include "eval/binary_operators.h"
#include "eval/operator_text.h"
#include "text/text_helpers.h"
#include "vars/variable_store.h"

namespace {

// Up to eighteen digits a 64-bit integer, and the Number, hold a whole number
// exactly.
constexpr std::size_t kShortDigits = 18;

// The largest integer that an operation writes back as plain digits.
constexpr std::int64_t kLargestWrittenBack = 99999999999999999;
static_assert(kLargestWrittenBack < kWriteBackLimit && kLargestWrittenBack + 1 >= kWriteBackLimit);

// The integer of a run of `length` digits whose value, wrapped around as an
// unsigned integer, is `value`: kNoWhole for more than eighteen.
std::int64_t ShortValue(std::uint64_t value, std::size_t length) {
  return length <= kShortDigits ? static_cast<std::int64_t>(value) : kNoWhole;
}

// The Number holds the operands and the result exactly, so integer
// arithmetic gives the digits that the operator's step writes back, without
// the floating-point unit. False for a quotient or a power, for an operand
// that is not short and for a result too large to be written as digits.
bool IntegerResult(std::int64_t a, char op, std::int64_t b, std::int64_t& result) {
  if (a == kNoWhole || b == kNoWhole || (op != '+' && op != '-' && op != '*')) return false;
  std::int64_t r = 0;
  const bool overflow = op == '+'   ? __builtin_add_overflow(a, b, &r)
                        : op == '-' ? __builtin_sub_overflow(a, b, &r)
                                    : __builtin_mul_overflow(a, b, &r);
  if (overflow || r > kLargestWrittenBack || r < -kLargestWrittenBack) return false;
  result = r;
  return true;
}

// The digits written over the text in place: no string is made for them.
void WriteDigits(std::int64_t value, std::string& text) {
  char digits[20];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  text.assign(digits, written.ptr);
}

// The work shows nothing and waits for nothing, so that passing over its
// stages and steps changes nothing anybody sees.
bool ShowsNothing(const PipelineKind& kind, const StepSink& sink, const EvaluationContext& context) {
  return !kind.answers && context.delayMs == 0 && !sink.TakesSteps() && !sink.TakesResult();
}

// ScanWholeNumbers, kept inline in the path, which a script's loop takes at
// every turn.
[[gnu::always_inline]] inline WholeNumberText Scan(std::string_view text) {
  WholeNumberText scan;
  const std::size_t size = text.size();
  for (std::size_t i = 0;;) {
    const std::size_t start = i;
    if (i < size && IsDigit(text[i])) {
      if (text[i] == '0' && i + 1 < size && IsDigit(text[i + 1])) scan.leadingZeros = true;
      // A run too long for the integer wraps around; its value is not used.
      std::uint64_t value = 0;
      for (; i < size && IsDigit(text[i]); ++i)
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
      if (scan.operators == 0) scan.left = ShortValue(value, i - start);
      if (scan.operators == 1) scan.right = ShortValue(value, i - start);
    } else {
      while (i < size && IsAsciiLetter(text[i])) ++i;
      if (i == start) return {};
      scan.names = true;
    }
    if (i == size) {
      if (scan.operators == 0) scan.position = size;
      scan.joined = true;
      return scan;
    }
    if (!IsArithmeticOperator(text[i])) return {};
    if (scan.operators++ == 0) scan.position = i;
    ++i;
  }
}

// A whole number without leading zeros, as it stands in an operand's place
// once names are substituted, with its integer when it is short.
struct PlainWhole {
  std::string_view digits;
  std::int64_t whole = kNoWhole;
};

// The operand's own digits, whose integer the scan found, or the value of
// the name it is, when that was set as an integer or is a whole number
// without leading zeros. Substitution would put a negative value in
// parentheses, which changes no sum, difference or product.
[[gnu::always_inline]] inline bool ReadOperand(std::string_view operand, std::int64_t scanned,
                                               PlainWhole& plain) {
  if (!IsAsciiLetter(operand[0])) {
    plain = {operand, scanned};
    return true;
  }
  const ELEMENT* variable = FindVariable(operand);
  if (variable == nullptr) return false;
  if (variable->whole != kNoWhole) {
    plain = {variable->value, variable->whole};
    return true;
  }
  const WholeNumberText value = Scan(variable->value);
  if (!value.IsNumber() || value.leadingZeros) return false;
  plain = {variable->value, value.left};
  return true;
}

}  // namespace

WholeNumberText ScanWholeNumbers(std::string_view text) { return Scan(text); }

void WholeOperationStep(std::string& text, const WholeNumberText& scan, std::string& error,
                        WorkedOperation* worked) {
  std::int64_t result = 0;
  // A step whose work is told goes the general way, which tells it.
  if (worked == nullptr && IntegerResult(scan.left, text[scan.position], scan.right, result)) {
    WriteDigits(result, text);
    return;
  }
  BinaryStep(text, scan.position, error, worked);
}

bool TakeWholeNumberPath(const std::string& line, const PipelineKind& kind, const StepSink& sink,
                         const EvaluationContext& context, std::string& text, std::int64_t& whole) {
  if (!ShowsNothing(kind, sink, context)) return false;
  const std::string_view operands(line);
  const WholeNumberText scan = Scan(operands);
  if (!scan.joined || scan.leadingZeros || scan.operators > 1) return false;
  PlainWhole left;
  if (!ReadOperand(operands.substr(0, scan.position), scan.left, left)) return false;
  if (scan.operators == 0) {
    // A whole number is its own result.
    if (left.whole == kNoWhole) {
      text.assign(left.digits);
    } else {
      whole = left.whole;
    }
    return true;
  }
  PlainWhole right;
  std::int64_t result = 0;
  if (!ReadOperand(operands.substr(scan.position + 1), scan.right, right) ||
      !IntegerResult(left.whole, line[scan.position], right.whole, result))
    return false;
  // No look at the keyboard for a Ctrl+C: a script, the loop that repeats
  // such a step, looks before each of its lines.
  whole = result;
  return true;
}
