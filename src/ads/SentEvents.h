#pragma once
#include <cstddef>
#include <vector>

#include "platform/engine/Engine.h"

namespace gz {

// Where each call of the game's event sender landed in the run's SDK event log: one call may
// reach both the attribution and the analytics SDK, and scenarios count it as one event.
class SentEvents final : public platform::engine::EngineModule {
 public:
  struct Call {
    std::size_t first = 0;  // event log entries [first, last)
    std::size_t last = 0;
  };

  [[nodiscard]] static SentEvents& Current() {
    return platform::engine::Engine::Current().GetModule<SentEvents>();
  }

  void Add(std::size_t first, std::size_t last) {
    if (last > first) calls.push_back({first, last});
  }
  [[nodiscard]] const std::vector<Call>& Calls() const { return calls; }
  // Together with the event log's own Clear, so the ranges keep matching it.
  void Clear() { calls.clear(); }

 private:
  std::vector<Call> calls;
};

}  // namespace gz
