#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/DateTime.h"

namespace gz::app::script {

// A wall-clock setting: local date and time with its UTC offset.
struct ClockSetting {
  platform::os::DateTime local = platform::os::DateTime::FromCivil(2026, 1, 5, 10, 0, 0);
  int utcOffsetMinutes = 0;
};

// "YYYY-MM-DD", "HH:MM:SS" and an optional "+HH:MM" / "-HH:MM" (at most 14 hours); nullopt when
// any part is malformed or names no real date.
[[nodiscard]] std::optional<ClockSetting> ParseClock(std::string_view date, std::string_view time,
                                                     std::string_view offset = {});
// The same as one text: "YYYY-MM-DD HH:MM:SS [+HH:MM]" (the --clock option).
[[nodiscard]] std::optional<ClockSetting> ParseClock(std::string_view text);

[[nodiscard]] std::string FormatClock(const ClockSetting& clock);

}  // namespace gz::app::script
