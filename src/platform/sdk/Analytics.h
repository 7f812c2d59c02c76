#pragma once
#include <map>
#include <string>
#include <string_view>

namespace platform::sdk {

// The analytics SDK (events by name, at most one integer parameter) and the engine's own
// custom analytics events.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameterName, int value) = 0;
  virtual void LogEngineEvent(std::string_view name, const std::map<std::string, int>& values) = 0;
};

}  // namespace platform::sdk
