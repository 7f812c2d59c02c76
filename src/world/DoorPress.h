#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Holds the door-press event for the scene to wire; whoever presses the door raises it.
class DoorPress final : public engine::Component {
 public:
  std::vector<std::function<void()>> onDoorPress;
};

}  // namespace gz
