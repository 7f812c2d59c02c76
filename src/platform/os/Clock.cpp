/*
 * Keeps local time as a starting moment plus the seconds advanced since.
 */
#include "platform/os/Clock.h"

#include <cmath>
#include <ctime>

namespace platform::os {

Clock::Clock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59. The offset goes
  // from seconds to minutes: 7200 becomes 120.
  Set(DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec == 60 ? 59 : local.tm_sec, static_cast<int>(now.tv_nsec / 1'000'000)),
      static_cast<int>(local.tm_gmtoff / 60));
}

void Clock::Set(DateTime local, int utcOffsetMinutes) {
  origin = local;
  elapsedSeconds = 0.0;
  utcOffset = utcOffsetMinutes;
}

void Clock::Advance(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds <= 0.0) return;
  elapsedSeconds += realSeconds;
}

}  // namespace platform::os
