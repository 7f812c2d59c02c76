/*
 * Counts a caller's remaining time down by the frame time and splits it into minutes and seconds
 * for display.
 */
#include "menu/CountdownStep.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace gz {

bool countdown::Step(float& timeLeft, Display& shown) {
  timeLeft -= platform::engine::Time::deltaTime();
  shown.minutes = std::floor(timeLeft / 60.0f);
  // The cap keeps 59.6 seconds from being rounded up to 0:60 by Format.
  shown.seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
  // Exactly 0 left still counts as running.
  if (shown.minutes >= 0.0f) return true;
  shown = {};
  return false;
}

std::string countdown::Format(float minutes, float seconds) {
  // Half away from zero, as the display's number format rounds.
  return fmt::format("{}:{:02}", std::llround(static_cast<double>(minutes)),
                     std::llround(static_cast<double>(seconds)));
}

}  // namespace gz
