#pragma once
#include "platform/fps/ExplosiveObject.h"

namespace platform::fps {

// A mine: the first hit sets it off.
class MineExplosion final : public ExplosiveObject {
 public:
  MineExplosion() : ExplosiveObject(1.0f) {}

 private:
  static const bool bound;
};

}  // namespace platform::fps
