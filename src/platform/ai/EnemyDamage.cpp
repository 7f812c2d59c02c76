#include "platform/ai/EnemyDamage.h"

#include <algorithm>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/GameHooks.h"
#include "platform/physics/Collider.h"
#include "platform/store/Saturating.h"

namespace platform::ai {
namespace {

void AddOne(std::string_view key) {
  engine::PlayerPrefs::SetInt(key, store::SaturatingAdd(engine::PlayerPrefs::GetInt(key), 1));
}
}  // namespace

void EnemyDamage::Awake() {
  if (!ai) ai = engine::Ref<EnemyAI>(GetComponent<EnemyAI>());
}

void EnemyDamage::LateUpdate() {
  if (killAll && !dead) Die();
}

void EnemyDamage::ApplyDamage(float amount) {
  if (dead || amount <= 0.0f) return;
  hitPoints -= amount;
  CheckDeath();
}

void EnemyDamage::ApplyDamage(float amount, const engine::Vector3& /*attackDir*/,
                              const engine::Vector3& /*attackerPos*/, engine::Transform* attacker,
                              bool /*isMeleeAttack*/, bool /*isExplosion*/) {
  if (dead) return;
  // Before the damage, because Alert ignores an enemy that Die has made inactive. A hit of 0 still
  // alerts.
  if (EnemyAI* brain = ai.Get()) brain->Alert(attacker);
  ApplyDamage(amount);
}

void EnemyDamage::CheckDeath() {
  if (!dead && hitPoints <= 0.0f) Die();
}

void EnemyDamage::Die() {
  if (dead) return;
  dead = true;
  hitPoints = std::min(hitPoints, 0.0f);
  if (EnemyAI* brain = ai.Get()) {
    brain->active = false;
    brain->SetEnabled(false);
    // Without a target a soldier's gun ends the burst it was firing: the dead do not shoot.
    brain->target.Reset();
    brain->TargetAIComponent.Reset();
  }
  // The body and its hit locations (on the body's layer) stop taking shots; what it carries on other
  // layers, such as the loot it is about to drop, keeps its colliders so the player can take it.
  for (auto* collider : gameObject().GetComponentsInChildren<physics::Collider>(true))
    if (!collider->isTrigger && collider->gameObject().layer == gameObject().layer)
      collider->SetEnabled(false);
  if (removeTime >= 0.0f) engine::Destroy(gameObject(), removeTime);
  if (gameObject().name != kAllyName) AddOne("EnemyKilled");
  AddOne(zombieCategory == 1 ? "BossKilled" : "ZombieKilled");
  if (auto* dialogue = fps::HookOf<fps::LevelObjectives>(dialogueController.Get())) dialogue->OnXpIncrease();
  if (engine::Component* loot = itemSpawner.Get()) loot->SetEnabled(true);
}

int KillLiveEnemies(int count) {
  int killed = 0;
  for (EnemyDamage* enemy : engine::FindObjectsOfType<EnemyDamage>()) {
    if (killed >= count) break;
    if (enemy->dead || enemy->gameObject().name == EnemyDamage::kAllyName) continue;
    // Exactly what is left, so 40 points take 40 and reach 0. The floor of 1 is there because
    // ApplyDamage ignores amounts of 0 or less.
    enemy->ApplyDamage(std::max(enemy->hitPoints, 1.0f));
    if (enemy->dead) ++killed;
  }
  return killed;
}

namespace {
const bool bound =
    engine::Bind<EnemyDamage>("EnemyDamage")
        .Field("hitPoints", &EnemyDamage::hitPoints)
        .Field("dead", &EnemyDamage::dead)
        .Field("zombieCategory", &EnemyDamage::zombieCategory)
        .Field("removeTime", &EnemyDamage::removeTime)
        .Field("ai", &EnemyDamage::ai)
        .Field("dialogueController", &EnemyDamage::dialogueController)
        .Operation("ApplyDamage", static_cast<void (EnemyDamage::*)(float)>(&EnemyDamage::ApplyDamage))
        .Operation("CheckDeath", &EnemyDamage::CheckDeath)
        .Operation("Die", &EnemyDamage::Die)
        .Field("itemSpawner", &EnemyDamage::itemSpawner)
        .Static("killAll", [] { return &EnemyDamage::killAll; });
}  // namespace

}  // namespace platform::ai
