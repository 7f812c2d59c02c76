#pragma once
#include <string_view>

#include "platform/ai/EnemyAI.h"
#include "platform/engine/Engine.h"
#include "platform/fps/EnemyTarget.h"

namespace platform::ai {

// Hit points of one enemy (the character damage receiver). A death counts into "EnemyKilled" (allies, objects
// named "Friends(Clone)", excepted) and into "ZombieKilled" or "BossKilled", and tells the objective dialogue
// once ("OnXpIncrease"). While the run-wide kill-all flag is set, every live enemy dies. The dead body stops
// moving, no longer stops shots, and is removed `removeTime` seconds later.
class EnemyDamage final : public engine::Component, public fps::EnemyTarget {
 public:
  static constexpr std::string_view kAllyName = "Friends(Clone)";

  static inline thread_local engine::RunStatic<bool> killAll{false};

  float hitPoints = 100.0f;
  bool dead = false;
  int zombieCategory = 0;    // 1 = boss
  float removeTime = -1.0f;  // seconds from the death to the removal of the body; below 0: kept
  engine::Ref<EnemyAI> ai;
  engine::Ref<engine::Component> dialogueController;  // the game's DialogueController, if any

  void Awake() override;
  // Checked late in the frame, so a flag raised anywhere before it (a button, an update, a
  // timed routine) takes effect in the same frame.
  void LateUpdate() override;

  void ApplyDamage(float amount) override;
  // A hit by someone: the enemy turns on its attacker.
  void ApplyDamage(float amount, const engine::Vector3& attackDir, const engine::Vector3& attackerPos,
                   engine::Transform* attacker, bool isMeleeAttack, bool isExplosion) override;
  [[nodiscard]] bool IsDead() const override { return dead; }
  // The death check: dies when the hit points are at or below 0.
  void CheckDeath();
  void Die();

  // The game's loot of this enemy, disabled until the death enables it.
  engine::Ref<engine::Component> itemSpawner;
};

// `kill N` of the scenario language: N live enemies of the running level die as if shot, in
// creation order. Returns how many died.
int KillLiveEnemies(int count);

}  // namespace platform::ai
