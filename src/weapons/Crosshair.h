#pragma once
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// The aiming cross: the system cursor stays hidden while it is on screen.
class Crosshair final : public engine::Component {
 public:
  engine::Ref<platform::ui::Image> crosshairTexture;

  void Start() override;
};

}  // namespace gz
