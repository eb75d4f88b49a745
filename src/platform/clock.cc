#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {
std::function<TimeOfDay()> testClock;
std::function<CalendarDate()> testDate;

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}
}  // namespace

void SetClockForTesting(std::function<TimeOfDay()> clock) { testClock = std::move(clock); }

void SetDateForTesting(std::function<CalendarDate()> date) { testDate = std::move(date); }

TimeOfDay CurrentTimeOfDay() {
  if (testClock) return testClock();
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local = LocalTime(seconds);
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  int hundredths =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, hundredths};
}

CalendarDate CurrentDate() {
  if (testDate) return testDate();
  std::tm local = LocalTime(std::time(nullptr));
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
