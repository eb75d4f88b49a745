#pragma once
// The postfix operators: factorial, percent, and degrees, minutes and
// seconds of arc. Each call makes the operation at `position` (the
// operator's index in `segment`) and rewrites the segment around it; on
// failure `error` holds the message and the segment is of no further use.

#include <cstddef>
#include <string>

void FactorialStep(std::string& segment, std::size_t position, std::string& error);
void PercentStep(std::string& segment, std::size_t position, std::string& error);
void DegreeStep(std::string& segment, std::size_t position, std::string& error);
void MinuteStep(std::string& segment, std::size_t position, std::string& error);
