#pragma once
#include "platform/engine/Engine.h"

namespace gz {

// A prop's hit points, 20 from the start.
class HealthSystem1 final : public platform::engine::Component {
 public:
  static constexpr int kStartHealth = 20;

  int health = 0;

  void Start() override;
};

}  // namespace gz
