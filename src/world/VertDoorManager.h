#pragma once
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/props/VerticalDoor.h"

namespace gz {
namespace engine = platform::engine;

// A volume in front of a vertical door: any body coming in opens the door, which closes itself.
class VertDoorManager final : public engine::Component {
 public:
  engine::Ref<platform::props::VerticalDoor> door1;

  void OnTriggerEnter(platform::physics::Collider& other) override;
};

}  // namespace gz
