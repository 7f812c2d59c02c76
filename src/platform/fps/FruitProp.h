#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// A fruit on a shelf or a practice stand: it bursts on the first hit that empties it.
class FruitProp final : public engine::Component {
 public:
  float hitPoints = 1.0f;
  bool burst = false;

  void ApplyDamage(float damage);
};

}  // namespace platform::fps
