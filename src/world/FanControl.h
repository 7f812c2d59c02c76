#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// A spinning fan: its first child (the blades) turns about `axis`, taken in the fan's own space,
// by `speed` degrees a second.
class FanControl final : public engine::Component {
 public:
  float speed = 1.0f;
  engine::Vector3 axis{-1.0f, 0.0f, 0.0f};
  engine::Ref<engine::GameObject> particleSystemTemplate;
  engine::Ref<engine::Transform> child;

  void Start() override;
  void Update() override;
};

}  // namespace gz
