#pragma once
// The postfix operators: factorial, percent, and degrees, minutes and
// seconds of arc. Each call makes the operation at `position` (the
// operator's index in `segment`), rewrites the segment around it and returns
// the first place that changed. The segment is read up to the first
// arithmetic operator after `position`. On failure `error` holds the message
// and the segment is of no further use. With `worked`, the operation and its
// value go there too.

#include <cstddef>
#include <string>

#include "eval/step_notes.h"

std::size_t FactorialStep(std::string& segment, std::size_t position, std::string& error,
                          WorkedOperation* worked = nullptr);
std::size_t PercentStep(std::string& segment, std::size_t position, std::string& error,
                        WorkedOperation* worked = nullptr);
std::size_t DegreeStep(std::string& segment, std::size_t position, std::string& error,
                       WorkedOperation* worked = nullptr);
std::size_t MinuteStep(std::string& segment, std::size_t position, std::string& error,
                       WorkedOperation* worked = nullptr);
