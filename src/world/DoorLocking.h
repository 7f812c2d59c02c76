#pragma once
#include <vector>

#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Switches on the terminal objects of the level being played, once, when the level starts.
class DoorLocking final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Terminals;  // at least 20
  std::vector<engine::Ref<engine::GameObject>> U_RAW;      // at least 6
  int levelNumber = 0;

  void Start() override;
};

}  // namespace gz
