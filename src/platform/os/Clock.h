#pragma once
#include "platform/os/DateTime.h"

namespace platform::os {

// The local wall clock. It moves only by Advance, which the engine calls every frame with the
// frame's real step, so a headless run sees the same dates every time it is replayed.
class Clock {
 public:
  Clock();  // the machine's local time and UTC offset, read once
  Clock(DateTime local, int utcOffsetMinutes) { Set(local, utcOffsetMinutes); }

  void Set(DateTime local, int utcOffsetMinutes);
  void Advance(double realSeconds);  // negative or non-finite steps are ignored

  [[nodiscard]] DateTime Now() const { return origin.AddSeconds(elapsedSeconds); }
  [[nodiscard]] DateTime UtcNow() const { return Now().AddSeconds(-60.0 * utcOffset); }
  [[nodiscard]] int UtcOffsetMinutes() const { return utcOffset; }

 private:
  // Elapsed time is summed as a double and rounded once per reading: rounding every 1/60 s
  // step to whole ticks would drift by microseconds a second.
  DateTime origin;
  double elapsedSeconds = 0.0;
  int utcOffset = 0;
};

}  // namespace platform::os
