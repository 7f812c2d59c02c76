#pragma once
#include "platform/engine/Engine.h"

namespace gz {

// Removes its own object `m_time` seconds after it started.
class SelfDestroy final : public platform::engine::Component {
 public:
  float m_time = 1.0f;

  void Start() override;
};

}  // namespace gz
