#pragma once
// The binary operators ^ * / + -, one operation on a segment.

#include <cstddef>
#include <string>

// Makes the operation of the operator at `position` (its index in
// `segment`). False when the segment is only a signed number, which is then
// left as it was; on failure `error` holds the message and the segment is of
// no further use.
bool BinaryStep(std::string& segment, std::size_t position, std::string& error);
