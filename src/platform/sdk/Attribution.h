#pragma once
#include <string_view>

namespace platform::sdk {

// The attribution SDK: events are known only by their token.
class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void TrackEvent(std::string_view token) = 0;
};

}  // namespace platform::sdk
