/*
 * Passes hits on one body part to the enemy that owns it, scaled by that part's multiplier. Awake
 * finds the enemy and its AI, and both ApplyDamage forms then follow the same path: count a head
 * shot if it qualifies, then forward the damage. The running head-shot total is kept in
 * PlayerPrefs.
 */
#include "platform/fps/HitLocationDamage.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/store/Saturating.h"

namespace platform::fps {
namespace {
}  // namespace

// Fills in only the links left empty, so references set beforehand are kept.
void HitLocationDamage::Awake() {
  // A body part sits on the enemy or under it.
  if (!enemy) enemy = engine::Ref<ai::EnemyDamage>(gameObject().GetComponentInParent<ai::EnemyDamage>());
  if (!enemyAI) enemyAI = engine::Ref<ai::EnemyAI>(gameObject().GetComponentInParent<ai::EnemyAI>());
}

void HitLocationDamage::ApplyDamage(float damage) {
  const ai::EnemyAI* brain = enemyAI.Get();
  // A multiplier above 1 is what marks a head. The count comes before the damage, so it depends on
  // the AI's state before this hit; without an AI nothing is counted.
  if (damageMultiplier > 1.0f && brain && brain->active) CountHeadShots(1);
  if (ai::EnemyDamage* target = enemy.Get()) target->ApplyDamage(damage * damageMultiplier);
}

void HitLocationDamage::ApplyDamage(float damage, const engine::Vector3& attackDir,
                                    const engine::Vector3& attackerPos, engine::Transform* attacker,
                                    bool isMeleeAttack, bool isExplosion) {
  const ai::EnemyAI* brain = enemyAI.Get();
  if (damageMultiplier > 1.0f && brain && brain->active) CountHeadShots(1);
  // Only the amount is scaled: 20 on a part with multiplier 2 arrives as 40.
  if (ai::EnemyDamage* target = enemy.Get())
    target->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, isMeleeAttack, isExplosion);
}

void CountHeadShots(int count) {
  if (count <= 0) return;
  // Uses SaturatingAdd because plain signed addition is undefined once it overflows.
  engine::PlayerPrefs::SetInt("HeadShots",
                              store::SaturatingAdd(engine::PlayerPrefs::GetInt("HeadShots"), count));
}

namespace {
const bool bound = engine::Bind<HitLocationDamage>("HitLocationDamage")
                       .Field("damageMultiplier", &HitLocationDamage::damageMultiplier)
                       .Field("enemy", &HitLocationDamage::enemy)
                       .Field("enemyAI", &HitLocationDamage::enemyAI)
                       .Operation("ApplyDamage", static_cast<void (HitLocationDamage::*)(float)>(&HitLocationDamage::ApplyDamage));
}  // namespace

}  // namespace platform::fps
