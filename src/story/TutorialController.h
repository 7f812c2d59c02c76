#pragma once
#include "platform/engine/Engine.h"

namespace gz {

// The tutorial of levels 1 to 5. For now only its run-wide flag that the level controller's
// auto-fire button raises; the tutorial reads it on level 3.
class TutorialController final : public platform::engine::Component {
 public:
  static inline thread_local platform::engine::RunStatic<bool> autoDetected{false};
};

}  // namespace gz
