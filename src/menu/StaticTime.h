#pragma once
#include "menu/KeyedCountdown.h"

namespace gz {

// Counts 120 s each time "StaticAllow" is set to 0, then allows again.
class StaticTime final : public KeyedCountdown {
 public:
  static constexpr float kRestartSeconds = 120.0f;
  StaticTime();
};

}  // namespace gz
