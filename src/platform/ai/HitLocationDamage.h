#pragma once
#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/Engine.h"
#include "platform/fps/EnemyTarget.h"

namespace platform::ai {

// One body part of an enemy: scales the damage of a hit by its multiplier and hands it to the
// enemy. A hit on a part whose multiplier is above 1 (the head) while the enemy's AI is active
// counts as a head shot ("HeadShots" + 1).
class HitLocationDamage final : public engine::Component, public fps::EnemyHitLocation {
 public:
  float damageMultiplier = 1.0f;
  engine::Ref<EnemyDamage> enemy;
  engine::Ref<EnemyAI> enemyAI;

  void Awake() override;
  void ApplyDamage(float damage);
  // A hit by someone: the enemy turns on its attacker.
  void ApplyDamage(float damage, const engine::Vector3& attackDir, const engine::Vector3& attackerPos,
                   engine::Transform* attacker, bool isMeleeAttack, bool isExplosion) override;
  [[nodiscard]] fps::EnemyTarget* Target() const override;
};

}  // namespace platform::ai
