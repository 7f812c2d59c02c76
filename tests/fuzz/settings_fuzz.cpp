// Any bytes as settings.json: parsing never crashes, and a refusal always names what is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto settings =
      platform::sdk::Settings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!settings && error.empty()) __builtin_trap();
  return 0;
}
