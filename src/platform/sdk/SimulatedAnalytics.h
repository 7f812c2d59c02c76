#pragma once
#include "platform/sdk/Analytics.h"
#include "platform/sdk/EventLog.h"

namespace platform::sdk {

// The shipped analytics SDK: events go to the event log. A name the analytics service would
// refuse is logged as an error and still kept, so a test sees both.
class SimulatedAnalytics final : public Analytics {
 public:
  explicit SimulatedAnalytics(EventLog& log) : events(log) {}

  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::string_view parameterName, int value) override;
  void LogEngineEvent(std::string_view name, const std::map<std::string, int>& values) override;

 private:
  EventLog& events;
};

}  // namespace platform::sdk
