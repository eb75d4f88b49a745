#pragma once
// The time of day and the date, behind seams so that tests can fix them,
// and the clocks that measure time.

#include <cstdint>
#include <functional>

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

TimeOfDay CurrentTimeOfDay();
// Today in the local time zone.
CalendarDate CurrentDate();

// Replace the clock or the calendar; an empty function restores the real one.
void SetClockForTesting(std::function<TimeOfDay()> clock);
void SetDateForTesting(std::function<CalendarDate()> date);

// Milliseconds on a clock that never goes back, from a start of its own.
std::int64_t SteadyMilliseconds();
// Replaces the steady clock; an empty function restores the real one.
void SetSteadyClockForTesting(std::function<std::int64_t()> clock);

// Milliseconds since 1970 on the wall clock, which all programs share.
std::int64_t WallClockMilliseconds();
