#pragma once
#include <vector>

#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Keeps live only the spawn groups of the regions next to the one the player is in.
class RegionSpawning final : public engine::Component {
 public:
  static inline thread_local engine::RunStatic<int> regionNumber{1};  // counted from 1

  std::vector<engine::Ref<engine::GameObject>> spawnRegions;  // one group per region

  void Start() override;
  void UpdateRegionSpawn();
};

}  // namespace gz
