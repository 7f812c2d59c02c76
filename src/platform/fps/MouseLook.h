#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// The look component of the player's camera pivot; the level controller sets its sensitivity.
class MouseLook final : public engine::Component {
 public:
  static constexpr float kDegreesPerPixel = 0.1f;  // of the pointer's motion, at sensitivity 1

  float sensitivity = 1.5f;

  [[nodiscard]] float DegreesPerPixel() const noexcept { return kDegreesPerPixel * sensitivity; }
};

}  // namespace platform::fps
