#pragma once
#include <filesystem>

#include "platform/sdk/EventLog.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/sdk/SimulatedAnalytics.h"
#include "platform/sdk/SimulatedAttribution.h"

namespace platform::sdk {

// The SDKs of one run, owned by the engine: Tick every frame with the real step, Flush at the end
// of the frame. The analytics and attribution simulations write into `events`.
struct SdkServices {
  explicit SdkServices(const std::filesystem::path& dataFolder = {})
      : events(dataFolder), analytics(events), attribution(events) {}

  // The ads first: what they answer is sent at the time the frame started, as a script's answer
  // before the frame is.
  void Tick(double realSeconds) {
    ads.Tick(realSeconds);
    events.AdvanceTime(realSeconds);
  }
  bool Flush() { return events.Flush(); }

  SimulatedAdMediation ads;
  EventLog events;
  SimulatedAnalytics analytics;
  SimulatedAttribution attribution;
};

}  // namespace platform::sdk
