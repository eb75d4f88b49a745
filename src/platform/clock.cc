/*
 * Gives the local time of day from the system clock, or from the function held in testClock while
 * one is set.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {
std::function<TimeOfDay()> testClock;
}

void SetClockForTesting(std::function<TimeOfDay()> clock) { testClock = std::move(clock); }

TimeOfDay CurrentTimeOfDay() {
  if (testClock) return testClock();
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // What the whole seconds leave over: 347 ms divided by 10 truncates to 34 hundredths.
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  int hundredths =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, hundredths};
}
