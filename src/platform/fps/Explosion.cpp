/*
 * Spreads one explosion's damage over the enemies and players whose colliders it touches, falling
 * off linearly with distance.
 */
#include "platform/fps/Explosion.h"

#include <algorithm>
#include <set>

#include "platform/fps/EnemyTarget.h"
#include "platform/fps/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform::fps {

void Blast(const engine::Vector3& center, float radius, float damage, engine::Transform* source) {
  // Also keeps the division by the radius below valid.
  if (radius <= 0.0f || damage <= 0.0f) return;
  std::set<const void*> done;  // one share of the blast per enemy, however many colliders it has
  for (physics::Collider* c : physics::Physics::OverlapSphere(center, radius)) {
    engine::GameObject& g = c->gameObject();
    // Measured to the object's origin: damage 50, radius 10 and distance 4 give 30. An origin
    // outside the radius gives 0.
    const float share =
        damage * std::clamp(1.0f - glm::distance(center, g.transform().position()) / radius, 0.0f, 1.0f);
    if (auto* enemy = g.GetComponentInParent<EnemyTarget>()) {
      // The first collider visited sets the enemy's share.
      if (done.insert(enemy).second)
        enemy->ApplyDamage(share, engine::Vector3(0.0f), center, source, false, true);
    } else if (auto* player = g.GetComponent<PlayerController>()) {
      if (done.insert(player).second) player->ApplyDamage(share, source, false);
    }
  }
}

}  // namespace platform::fps
