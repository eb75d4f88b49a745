/*
 * Reads the system's clocks, unless a test has installed a function in one of three file-wide
 * variables. These are looked at on every call, so a replacement takes effect at once; the wall
 * clock in milliseconds has no such seam.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {
std::function<TimeOfDay()> testClock;
std::function<CalendarDate()> testDate;
std::function<std::int64_t()> testSteadyClock;

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

template <typename Clock>
std::int64_t MillisecondsOf() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}
}  // namespace

void SetClockForTesting(std::function<TimeOfDay()> clock) { testClock = std::move(clock); }

void SetDateForTesting(std::function<CalendarDate()> date) { testDate = std::move(date); }

TimeOfDay CurrentTimeOfDay() {
  if (testClock) return testClock();
  // One reading serves both parts, so the hundredths belong to the second shown.
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local = LocalTime(seconds);
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  // The division drops the remainder: 987 ms gives 98, and the value stays below 100.
  int hundredths =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, hundredths};
}

CalendarDate CurrentDate() {
  if (testDate) return testDate();
  std::tm local = LocalTime(std::time(nullptr));
  // The C library counts years from 1900 and months from 0: 126 and 0 become 2026 and 1.
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::int64_t SteadyMilliseconds() {
  return testSteadyClock ? testSteadyClock() : MillisecondsOf<std::chrono::steady_clock>();
}

void SetSteadyClockForTesting(std::function<std::int64_t()> clock) { testSteadyClock = std::move(clock); }

std::int64_t WallClockMilliseconds() { return MillisecondsOf<std::chrono::system_clock>(); }
