#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// What the player's weapons hurt on an enemy. The enemy package, which sits above this one,
// implements both, so the weapons include nothing of it.
class EnemyTarget {
 public:
  [[nodiscard]] virtual bool IsDead() const = 0;
  virtual void ApplyDamage(float amount) = 0;
  // A hit by someone: the enemy turns on its attacker.
  virtual void ApplyDamage(float amount, const engine::Vector3& attackDir, const engine::Vector3& attackerPos,
                           engine::Transform* attacker, bool isMeleeAttack, bool isExplosion) = 0;

 protected:
  ~EnemyTarget() = default;
};

// One body part of an enemy, which hands a hit on to its enemy.
class EnemyHitLocation {
 public:
  [[nodiscard]] virtual EnemyTarget* Target() const = 0;
  virtual void ApplyDamage(float amount, const engine::Vector3& attackDir, const engine::Vector3& attackerPos,
                           engine::Transform* attacker, bool isMeleeAttack, bool isExplosion) = 0;

 protected:
  ~EnemyHitLocation() = default;
};

// `headshot N` of the scenario language: the player package counts N head shots.
void CountHeadShots(int count);

}  // namespace platform::fps
