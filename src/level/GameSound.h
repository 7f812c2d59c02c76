#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Hides the music object when the player switched sound off (or never chose).
class GameSound final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> music;

  void Start() override;
};

}  // namespace gz
