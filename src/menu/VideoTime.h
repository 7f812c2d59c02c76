#pragma once
#include "menu/KeyedCountdown.h"

namespace gz {

// Counts 300 s each time "VideoAllow" is set to 0, then allows again.
class VideoTime final : public KeyedCountdown {
 public:
  VideoTime();
};

}  // namespace gz
