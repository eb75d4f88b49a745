#pragma once
// The binary operators ^ * / + -, one operation on a segment.

#include <cstddef>
#include <cstdint>
#include <string>

// Makes the operation of the operator at `position` (its index in
// `segment`), and returns the first place of the segment that changed; npos
// when the segment is only a signed number, which is then left as it was.
// The segment is read up to where the operation's right operand ends. On
// failure `error` holds the message and the segment is of no further use.
std::size_t BinaryStep(std::string& segment, std::size_t position, std::string& error);

// Two runs of digits around one binary operator, as a scan found them: the
// operator's place, and the runs' values when both have at most eighteen
// digits, which a 64-bit integer holds.
struct LoneOperation {
  std::size_t position = 0;
  bool shortOperands = false;
  std::int64_t left = 0;
  std::int64_t right = 0;
};

// The result of `operation` with the operator `op` when it is a sum,
// difference or product of short operands that BinaryStep writes back as
// plain digits, which are then the integer's own. False, with `result`
// unchanged, for any other operation.
bool IntegerResult(const LoneOperation& operation, char op, std::int64_t& result);

// BinaryStep of a text that is `operation`: the operands are known, unsigned
// and all of the text, so they are not searched for.
void LoneOperatorStep(std::string& text, const LoneOperation& operation, std::string& error);
