#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// The player's hit points. A heal request adds 5 a frame until 100; hit points falling to 0
// raise the run-wide dead flag once per death, which the level controller consumes.
class PlayerController final : public engine::Component {
 public:
  static constexpr float kHealPerFrame = 5.0f;
  static constexpr float kHealLimit = 100.0f;

  static inline thread_local engine::RunStatic<bool> dead{false};

  float hitPoints = 100.0f;
  float maximumHitPoints = 100.0f;
  bool healRequest = false;
  bool zoomed = false;
  engine::Ref<engine::Component> currentWeapon;  // the weapon package's behaviour in hand

  void Update() override;

  // 0 or less kills the player (the dead flag is raised now, not at the next frame).
  void SetHitPoints(float value);
  // Ignored while the run's god switch is on.
  void ApplyDamage(float amount);
  // A hit by an enemy: counted and its attacker kept, even while the god switch keeps the damage off.
  void ApplyDamage(float amount, engine::Transform* attacker, bool isMeleeAttack);
  engine::Ref<engine::Transform> lastAttacker;
  int hitsTaken = 0;
  [[nodiscard]] bool IsAlive() const noexcept { return hitPoints > 0.0f; }
  // Writes the hit points and their maximum to "PlayerHealth" and "PlayerMax", for a level that
  // judges the player's health when it is won.
  void StoreHitPoints();

 private:
  void CheckDeath();
  bool deathRaised = false;  // one dead flag per death, until the hit points are above 0 again
};

}  // namespace platform::fps
