#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Keeps one copy of its template (a soldier) in play: the first copy comes in the first frame,
// the next `spawnTime` seconds after the live one is gone (destroyed by any means).
class SoldiersSpawn final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> soldiersTemplate;
  float spawnTime = 30.0f;
  engine::Ref<engine::GameObject> gunInstance;
  float timeLeft = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace gz
