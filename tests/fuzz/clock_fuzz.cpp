// Any bytes as the --clock option: parsing never crashes, and a clock it accepts comes back the same
// through its own text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script/ClockSetting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using gz::app::script::ParseClock;
  const auto clock = ParseClock(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!clock) return 0;
  const auto again = ParseClock(gz::app::script::FormatClock(*clock));
  if (!again || again->local.Ticks() != clock->local.Ticks() ||
      again->utcOffsetMinutes != clock->utcOffsetMinutes)
    __builtin_trap();
  return 0;
}
