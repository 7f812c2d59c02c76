#pragma once
#include "platform/engine/Engine.h"

namespace gz {

// Removes its own object `destroyTime` seconds after it started.
class Destroyer final : public platform::engine::Component {
 public:
  float destroyTime = 0.0f;

  void Start() override;
};

}  // namespace gz
