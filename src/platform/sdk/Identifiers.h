#pragma once
#include <string_view>

namespace platform::sdk {

// Analytics event and parameter names: 1 to 40 letters, digits or underscores.
[[nodiscard]] bool IsValidEventName(std::string_view name);
// Ad application and unit identifiers: 32 upper-case hexadecimal characters.
[[nodiscard]] bool IsValidAdUnitId(std::string_view id);
// Attribution tokens: 6 lower-case letters or digits.
[[nodiscard]] bool IsValidAttributionToken(std::string_view token);

}  // namespace platform::sdk
