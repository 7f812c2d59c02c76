#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Puts one copy of its template into play where it stands, when it starts.
class BarrelSpawn final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> barrelTemplate;
  engine::Ref<engine::GameObject> barrelInstance;

  void Start() override;
};

// A copy of `original` at `at`'s position and rotation, in play (templates wait inactive in the
// scene). Null without a template.
engine::GameObject* SpawnCopy(const engine::Ref<engine::GameObject>& original, const engine::Transform& at);

}  // namespace gz
