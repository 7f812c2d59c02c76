#pragma once
#include "platform/engine/Math.h"

namespace gz {

// A rectangle of the play area: filled in by scenes, read by no code.
struct Boundary {
  platform::engine::Vector2 min{0.0f};
  platform::engine::Vector2 max{0.0f};
};

}  // namespace gz
