/*
 * Turns each entry of the player into a change of the shared region number, then has the spawner
 * refresh from it.
 */
#include "world/RegionTrigger.h"

#include "platform/engine/Reflection.h"

namespace gz {

void RegionTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // The count goes up before the test, so the first entry is odd: with any other tag, region 4
  // becomes 5, then 4 again.
  const bool odd = ++triggerCount % 2 == 1;
  int& region = RegionSpawning::regionNumber.Get();
  if (CompareTag(kTwoTag))
    region = odd ? 1 : 2;
  else if (CompareTag(kThreeTag))
    region = odd ? 3 : 1;
  else
    region += odd ? 1 : -1;
  if (RegionSpawning* spawning = regionSpawn.Get()) spawning->UpdateRegionSpawn();
}

namespace {
const bool bound = engine::Bind<RegionTrigger>("RegionTrigger")
                       .Field("regionSpawn", &RegionTrigger::regionSpawn)
                       .Field("triggerCount", &RegionTrigger::triggerCount);
}  // namespace

}  // namespace gz
