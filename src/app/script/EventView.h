#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdk/EventLog.h"

namespace gz {
class SentEvents;
}

namespace gz::app::script {

// An event as a scenario sees it: one call of the game's event sender (whichever SDKs it
// reached), or one event that reached an SDK some other way (an engine analytics event).
struct ScriptEvent {
  std::string name;   // empty for an attribution-only event
  std::string token;  // empty for none
  double time = 0.0;  // real seconds since the run started

  [[nodiscard]] std::string Text() const;  // "name", "name token", "- token"
};

// The events made of the log's entries from `first` on.
[[nodiscard]] std::vector<ScriptEvent> CollectEvents(const platform::sdk::EventLog& log,
                                                     const SentEvents* sent, std::size_t first);

}  // namespace gz::app::script
