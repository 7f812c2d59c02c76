#pragma once
#include "platform/sdk/Attribution.h"
#include "platform/sdk/EventLog.h"

namespace platform::sdk {

// The shipped attribution SDK: every tracked token goes to the event log.
class SimulatedAttribution final : public Attribution {
 public:
  explicit SimulatedAttribution(EventLog& log) : events(log) {}

  void TrackEvent(std::string_view token) override;

 private:
  EventLog& events;
};

}  // namespace platform::sdk
