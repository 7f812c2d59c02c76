// Any bytes as a stored culture date text ("spinTime", "energyTime"): parsing never crashes, and a
// text it accepts (padded fields too) names a moment whose written form reads back as that moment.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/os/CultureDate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto moment = platform::os::ParseCultureDate(text);
  if (moment && platform::os::ParseCultureDate(platform::os::FormatCultureDate(*moment)) != moment)
    __builtin_trap();
  return 0;
}
