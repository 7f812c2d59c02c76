#pragma once
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "world/RegionSpawning.h"

namespace gz {
namespace engine = platform::engine;

// A volume on a region border. Each entry of the player moves the level's region number by the
// rule the volume's tag picks: "R2" alternates regions 1 and 2, "R3" regions 3 and 1, any other
// tag steps one region forward, then back, alternately.
class RegionTrigger final : public engine::Component {
 public:
  static constexpr std::string_view kTwoTag = "R2";
  static constexpr std::string_view kThreeTag = "R3";

  engine::Ref<RegionSpawning> regionSpawn;
  int triggerCount = 0;

  void OnTriggerEnter(platform::physics::Collider& other) override;
};

}  // namespace gz
