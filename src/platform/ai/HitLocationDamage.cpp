/*
 * Passes a hit on one body part to the enemy it belongs to. Awake finds that enemy and its AI,
 * then either ApplyDamage overload counts a head shot where due, scales the damage and calls the
 * matching overload of EnemyDamage.
 */
#include "platform/ai/HitLocationDamage.h"

#include "platform/engine/Reflection.h"

namespace platform::ai {

void HitLocationDamage::Awake() {
  // A body part sits on the enemy or under it.
  if (!enemy) enemy = engine::Ref<EnemyDamage>(gameObject().GetComponentInParent<EnemyDamage>());
  if (!enemyAI) enemyAI = engine::Ref<EnemyAI>(gameObject().GetComponentInParent<EnemyAI>());
}

void HitLocationDamage::ApplyDamage(float damage) {
  const EnemyAI* brain = enemyAI.Get();
  // Counted before the damage goes on: a killing hit runs EnemyDamage::Die, which clears `active`,
  // so the last shot would not count afterwards.
  if (damageMultiplier > 1.0f && brain && brain->active) fps::CountHeadShots(1);
  if (EnemyDamage* target = enemy.Get()) target->ApplyDamage(damage * damageMultiplier);
}

void HitLocationDamage::ApplyDamage(float damage, const engine::Vector3& attackDir,
                                    const engine::Vector3& attackerPos, engine::Transform* attacker,
                                    bool isMeleeAttack, bool isExplosion) {
  const EnemyAI* brain = enemyAI.Get();
  if (damageMultiplier > 1.0f && brain && brain->active) fps::CountHeadShots(1);
  // With a multiplier of 2, a hit of 30 takes 60 hit points. The attacker goes along so that
  // EnemyDamage can alert the AI.
  if (EnemyDamage* target = enemy.Get())
    target->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, isMeleeAttack,
                        isExplosion);
}

fps::EnemyTarget* HitLocationDamage::Target() const {
  return enemy.Get();
}

namespace {
const bool bound =
    engine::Bind<HitLocationDamage>("HitLocationDamage")
        .Field("damageMultiplier", &HitLocationDamage::damageMultiplier)
        .Field("enemy", &HitLocationDamage::enemy)
        .Field("enemyAI", &HitLocationDamage::enemyAI)
        .Operation("ApplyDamage",
                   static_cast<void (HitLocationDamage::*)(float)>(&HitLocationDamage::ApplyDamage));
}  // namespace

}  // namespace platform::ai
