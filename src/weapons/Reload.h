#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// The restart button of a level: loads the running scene again.
class Reload final : public engine::Component {
 public:
  void ReloadLevel();
};

}  // namespace gz
