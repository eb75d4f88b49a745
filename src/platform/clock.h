#pragma once
// The time of day, behind a seam so that tests can fix it, and the clocks
// that measure time.

#include <cstdint>
#include <functional>

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

TimeOfDay CurrentTimeOfDay();

// Replaces the clock; an empty function restores the real one.
void SetClockForTesting(std::function<TimeOfDay()> clock);

// Milliseconds on a clock that never goes back, from a start of its own.
std::int64_t SteadyMilliseconds();
// Replaces the steady clock; an empty function restores the real one.
void SetSteadyClockForTesting(std::function<std::int64_t()> clock);

// Milliseconds since 1970 on the wall clock, which all programs share.
std::int64_t WallClockMilliseconds();
