#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Puts one copy of its template (an enemy) into play where it stands, at the end of the frame in
// which it starts, so every other object of the scene has started first.
class EnemiesSpawn final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> barrelTemplate;
  engine::Ref<engine::GameObject> barrelInstance;

  void Start() override;

  engine::Routine waitSpawn();
};

}  // namespace gz
