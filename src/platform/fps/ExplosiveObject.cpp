/*
 * Turns accumulated damage into a single explosion: ApplyDamage wears the prop down and calls
 * Explode, which can also be called directly, whatever hit points are left.
 */
#include "platform/fps/ExplosiveObject.h"

#include "platform/engine/Reflection.h"
#include "platform/fps/Explosion.h"

namespace platform::fps {

void ExplosiveObject::ApplyDamage(float damage) {
  if (exploded || damage <= 0.0f) return;
  hitPoints -= damage;
  // Reaching exactly zero is enough: hits of 20 and 10 use up the default 30.
  if (hitPoints <= 0.0f) Explode();
}

void ExplosiveObject::Explode() {
  if (exploded) return;
  exploded = true;  // before the blast, which may reach this prop again
  // The blast comes before Destroy because it takes this prop's position and passes its transform
  // as the source.
  Blast(transform().position(), blastRadius, blastDamage, &transform());
  engine::Destroy(gameObject());
}

namespace {
const bool bound = engine::Bind<ExplosiveObject>("ExplosiveObject")
                       .Field("hitPoints", &ExplosiveObject::hitPoints)
                       .Field("blastRadius", &ExplosiveObject::blastRadius)
                       .Field("blastDamage", &ExplosiveObject::blastDamage)
                       .Field("exploded", &ExplosiveObject::exploded)
                       .Operation("ApplyDamage", &ExplosiveObject::ApplyDamage)
                       .Operation("Explode", &ExplosiveObject::Explode);
}  // namespace

}  // namespace platform::fps
