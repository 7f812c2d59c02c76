#pragma once
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace gz {
namespace engine = platform::engine;

// Dissolves an enemy out of view once it is dead, or at once for every enemy when the kill-all
// flag is raised (which also kills it): the dissolve amount runs from 0 up to 1.5 and starts over.
class DestroyEnemies final : public engine::Component {
 public:
  float m_fDestruktionSpeed = 0.1f;  // dissolve units a second
  engine::Ref<platform::media::Material> m_Mat;
  float m_fTime = 0.0f;
  engine::Ref<platform::ai::EnemyDamage> healthEnemies;

  void Start() override;
  void Update() override;
};

}  // namespace gz
