#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// The colour-grading camera effect, used as the bullet-time tint: on while the component is
// enabled.
class ColorGrading final : public engine::Component {
 public:
  [[nodiscard]] bool isOn() const noexcept { return enabled(); }
};

}  // namespace platform::fps
