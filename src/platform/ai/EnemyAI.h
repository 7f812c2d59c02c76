#pragma once
#include "platform/engine/Engine.h"

namespace platform::ai {

// The enemy package's behaviour of one enemy, reduced to what the game reads: whether it is
// still active (alive and hunting). Its death switches it off.
class EnemyAI final : public engine::Component {
 public:
  bool active = true;
};

}  // namespace platform::ai
