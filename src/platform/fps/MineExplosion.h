#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// A mine: the first hit sets it off.
class MineExplosion final : public engine::Component {
 public:
  float hitPoints = 1.0f;
  float blastRadius = 5.0f;
  float blastDamage = 60.0f;
  bool exploded = false;

  void ApplyDamage(float damage);
  void Explode();
};

}  // namespace platform::fps
