#pragma once
// The binary operators ^ * / + -, one operation on a segment.

#include <cstddef>
#include <string>

#include "eval/step_notes.h"

// Makes the operation of the operator at `position` (its index in
// `segment`), and returns the first place of the segment that changed; npos
// when the segment is only a signed number, which is then left as it was.
// The segment is read up to where the operation's right operand ends. On
// failure `error` holds the message and the segment is of no further use.
// With `worked`, the operation and its value go there too.
std::size_t BinaryStep(std::string& segment, std::size_t position, std::string& error,
                       WorkedOperation* worked = nullptr);
