#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// A barrel or gas can: it blows up when its hit points run out, hurting what stands near.
class ExplosiveObject final : public engine::Component {
 public:
  float hitPoints = 30.0f;
  float blastRadius = 5.0f;
  float blastDamage = 60.0f;
  bool exploded = false;

  void ApplyDamage(float damage);
  void Explode();
};

}  // namespace platform::fps
