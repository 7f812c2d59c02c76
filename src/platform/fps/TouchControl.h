#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace platform::fps {

// An on-screen control of the player package, on a UI element of the HUD: the look area (a drag
// turns the view), the move stick (its push, -1 … 1 on each axis from its centre to its rim, is the
// input bridge's move) or a button of the input bridge held while touched.
class TouchControl final : public engine::Component {
 public:
  enum class Kind { LookArea, MoveStick, Button };
  Kind kind = Kind::Button;
  std::string button;  // for Kind::Button: the input bridge's button name ("Fire", "Zoom", ...)
};

}  // namespace platform::fps
