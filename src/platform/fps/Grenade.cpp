/*
 * Sets a timed blast going at start; when it goes off, the colliders in reach are reduced to a
 * list of distinct enemies, each is damaged once, the effect and sound play, and the grenade's
 * object is destroyed. The timer and any direct call share one path, and the exploded flag lets
 * just the first through.
 */
#include "platform/fps/Grenade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/fps/EnemyTarget.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform::fps {
namespace {}  // namespace

void Grenade::Start() {
  Invoke("Explode", fuse, [this] { Explode(); });
}

void Grenade::Explode() {
  if (exploded) return;
  exploded = true;
  CancelInvoke("Explode");
  std::vector<EnemyTarget*> hit;
  for (physics::Collider* collider :
       physics::Physics::OverlapSphere(transform().position(), radius, layerMask)) {
    engine::GameObject& object = collider->gameObject();
    EnemyTarget* enemy = nullptr;
    if (auto* location = object.GetComponent<EnemyHitLocation>()) enemy = location->Target();
    if (!enemy) enemy = object.GetComponentInParent<EnemyTarget>();
    // An enemy may own several colliders: with three of them in reach it still takes 200 at the
    // default damage, not 600.
    if (!enemy || std::find(hit.begin(), hit.end(), enemy) != hit.end()) continue;
    hit.push_back(enemy);
  }
  // Damage after the search: a death may change the scene the search walked.
  for (EnemyTarget* enemy : hit) enemy->ApplyDamage(damage);
  if (auto* burst = explosion.Get()) {
    burst->Emit(static_cast<int>(std::lround(burst->emissionRate)));
    // The blast outlives the grenade for a moment.
    engine::GameObject& effect = burst->gameObject();
    // A child effect would go down with the grenade, so it is detached and destroyed on its own
    // delay. An effect on the grenade's own object needs no second Destroy.
    if (&effect != &gameObject()) {
      effect.transform().SetParent(nullptr);
      engine::Destroy(&effect, kEffectLifetime);
    }
  }
  if (auto* source = GetComponent<media::AudioSource>()) source->PlayOneShot(explosionSound.Get(), 1.0f);
  engine::Destroy(&gameObject());
}

namespace {
const bool bound = engine::Bind<Grenade>("Grenade")
                       .Field("fuse", &Grenade::fuse)
                       .Field("radius", &Grenade::radius)
                       .Field("damage", &Grenade::damage)
                       .Field("layerMask", &Grenade::layerMask)
                       .Field("explosion", &Grenade::explosion)
                       .Field("explosionSound", &Grenade::explosionSound)
                       .Field("exploded", &Grenade::exploded)
                       .Operation("Explode", &Grenade::Explode);
}  // namespace

}  // namespace platform::fps
