/*
 * Subtracts damage from a health value and picks the animation from it anew each frame.
 */
#include "world/EnemyHealth.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace engine = platform::engine;

void EnemyHealth::Awake() {
  // An animation assigned beforehand is kept.
  if (!anim) anim = GetComponent<platform::media::Animation>();
}

void EnemyHealth::Update() {
  if (platform::media::Animation* a = anim.Get()) a->Play(Health <= 0.0f ? "Death" : "Idle");
}

void EnemyHealth::GetDamage(int damage) {
  // There is no lower limit: 10 less 25 leaves -15, which still plays "Death".
  Health -= static_cast<float>(damage);
}

namespace {
const bool bound = engine::Bind<EnemyHealth>("EnemyHealth")
                       .Field("Health", &EnemyHealth::Health)
                       .Field("anim", &EnemyHealth::anim)
                       .Operation("GetDamage", &EnemyHealth::GetDamage);
}  // namespace

}  // namespace gz
