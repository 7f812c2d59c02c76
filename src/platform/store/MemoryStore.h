#pragma once
#include <cstdint>

#include "platform/store/PrefStore.h"

namespace platform::store {

// A store that keeps nothing past its own life: tests and scenarios.
class MemoryStore final : public PrefStore {
 public:
  MemoryStore() = default;

  // A frame that changed something counts as one committed batch, at once.
  void EndFrame() override;
  void Drain() override {}
  [[nodiscard]] std::uint64_t CommittedBatches() const { return committedBatches; }

 private:
  std::uint64_t committedBatches = 0;
};

}  // namespace platform::store
