#pragma once
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace gz {
namespace engine = platform::engine;

// Arms a climbing edge: any body coming into this volume enables the edge's own trigger.
class EdgeClimbTriggerActivate final : public engine::Component {
 public:
  engine::Ref<platform::physics::Collider> triggerToActivate;

  void OnTriggerEnter(platform::physics::Collider& other) override;
};

}  // namespace gz
