#include "world/RegionSpawning.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
// A region number outside the list switches on only the groups that exist.
void Activate(const std::vector<engine::Ref<engine::GameObject>>& groups, int index) {
  if (index < 0 || index >= static_cast<int>(groups.size())) return;
  if (engine::GameObject* g = groups[static_cast<std::size_t>(index)].Get()) g->SetActive(true);
}
}  // namespace

void RegionSpawning::Start() {
  regionNumber = 1;
  UpdateRegionSpawn();
}

void RegionSpawning::UpdateRegionSpawn() {
  const int n = static_cast<int>(spawnRegions.size());
  const int r = regionNumber;
  for (const auto& group : spawnRegions)
    if (engine::GameObject* g = group.Get()) g->SetActive(false);
  if (r == 1) {
    // The first region wakes the two groups ahead of it.
    Activate(spawnRegions, 1);
    Activate(spawnRegions, 2);
  } else if (r == n) {
    Activate(spawnRegions, n - 2);
  } else {
    Activate(spawnRegions, r - 2);
    Activate(spawnRegions, r);
  }
}

namespace {
const bool bound = engine::Bind<RegionSpawning>("RegionSpawning")
                       .Field("spawnRegions", &RegionSpawning::spawnRegions)
                       .Operation("UpdateRegionSpawn", &RegionSpawning::UpdateRegionSpawn)
                       .Static("regionNumber", [] { return &RegionSpawning::regionNumber; });
}  // namespace

}  // namespace gz
