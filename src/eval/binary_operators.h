#pragma once
// The binary operators ^ * / + -, one operation on a segment.

#include <cstddef>
#include <string>

// Makes the operation of the operator at `position` (its index in
// `segment`). False when the segment is only a signed number, which is then
// left as it was; on failure `error` holds the message and the segment is of
// no further use.
bool BinaryStep(std::string& segment, std::size_t position, std::string& error);

// BinaryStep of a text that is two runs of digits around the operator at
// `position`: the operands are known, unsigned and all of the text, so they
// are read without being searched for.
void LoneOperatorStep(std::string& text, std::size_t position, std::string& error);
