#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/DateTime.h"

namespace platform::os {

// The general date-and-time text of the device culture, fixed to one form, `M/d/yyyy h:mm:ss tt`
// ("1/5/2026 10:00:00 AM"), so stored timestamps read back the same on every machine.
// Milliseconds are not written.
[[nodiscard]] std::string FormatCultureDate(DateTime moment);

// Accepts exactly what FormatCultureDate writes: no leading zeros on month, day and hour,
// two-digit minutes and seconds, a four-digit year, "AM" or "PM", and nothing after it.
[[nodiscard]] std::optional<DateTime> ParseCultureDate(std::string_view text);

}  // namespace platform::os
