#pragma once
// The time of day, behind a seam so that tests can fix it.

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
