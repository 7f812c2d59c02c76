#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// The look component of the player's camera pivot; the level controller sets its sensitivity.
class MouseLook final : public engine::Component {
 public:
  float sensitivity = 1.5f;
};

}  // namespace platform::fps
