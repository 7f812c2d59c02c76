/*
 * Drives an enemy's dissolve from its hit points or the shared kill-all flag. Start gives the
 * object its own material; Update returns early while the enemy lives, and otherwise marks it dead
 * and advances the amount.
 */
#include "world/DestroyEnemies.h"

#include "platform/engine/Reflection.h"
#include "world/Dissolve.h"

namespace gz {
namespace {
constexpr float kDissolvedOut = 1.5f;
constexpr float kDeadHealth = -1.0f;
}  // namespace

void DestroyEnemies::Start() {
  m_Mat = OwnMaterial(*this);
}

void DestroyEnemies::Update() {
  platform::ai::EnemyDamage* health = healthEnemies.Get();
  const bool killAll = platform::ai::EnemyDamage::killAll;
  // Without a health reference only the kill-all flag starts the dissolve.
  if (!killAll && (!health || health->hitPoints > 0.0f)) return;
  if (health) {
    health->CheckDeath();
    // Hit points below zero let later frames past the check above even if the flag is lowered
    // again.
    health->hitPoints = kDeadHealth;
  }
  m_fTime += engine::Time::deltaTime() * m_fDestruktionSpeed;
  // At 0.1 a second the amount takes fifteen seconds to reach 1.5; whatever goes beyond is
  // dropped.
  if (m_fTime >= kDissolvedOut) m_fTime = 0.0f;
  if (auto* mat = m_Mat.Get()) mat->SetFloat(kDissolveProperty, m_fTime);
}

namespace {
const bool bound = engine::Bind<DestroyEnemies>("DestroyEnemies")
                       .Field("m_fDestruktionSpeed", &DestroyEnemies::m_fDestruktionSpeed)
                       .Field("m_Mat", &DestroyEnemies::m_Mat)
                       .Field("m_fTime", &DestroyEnemies::m_fTime)
                       .Field("healthEnemies", &DestroyEnemies::healthEnemies);
}  // namespace

}  // namespace gz
