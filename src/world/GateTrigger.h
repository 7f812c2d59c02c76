#pragma once
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace gz {
namespace engine = platform::engine;
class GateControl;

// The gate's proximity volume: any body coming in opens the gate, any body going out closes it.
class GateTrigger final : public engine::Component {
 public:
  engine::Ref<GateControl> gate;

  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnTriggerExit(platform::physics::Collider& other) override;
};

}  // namespace gz
