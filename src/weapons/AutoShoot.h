#pragma once
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// On an enemy: once it is dead, starts its item drop and untags everything under it, so
// nothing aims at or counts the body again.
class AutoShoot final : public engine::Component {
 public:
  engine::Ref<platform::ai::EnemyDamage> enemyHealth;
  engine::Ref<engine::Component> items;  // the enemy's item spawner, disabled until the death
  bool once = false;

  void Update() override;
};

}  // namespace gz
