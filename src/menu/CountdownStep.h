#pragma once
// The step and the display shared by the menu's minute-and-second countdowns (UpdateTime,
// VideoTime, StaticTime).
#include <string>

#include "platform/engine/Engine.h"

namespace gz::countdown {

inline constexpr float kStartSeconds = 300.0f;
inline constexpr float kRefreshSeconds = 0.2f;

struct Display {
  float minutes = 0.0f;
  float seconds = 0.0f;  // within the minute, at most 59
};
// One frame of counting in game time; false once the time has run out, with both display
// values 0.
bool Step(float& timeLeft, Display& shown);
// "{0:0}:{1:00}": whole minutes, then seconds rounded to two digits (2:05).
[[nodiscard]] std::string Format(float minutes, float seconds);

}  // namespace gz::countdown
