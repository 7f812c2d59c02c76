#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// The collider that leans out with the player's head (layer 20): a hit on it is a hit on the player.
class LeanColliderDamage final : public engine::Component {
 public:
  void ApplyDamage(float amount);
};

}  // namespace platform::fps
