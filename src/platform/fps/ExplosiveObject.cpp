#include "platform/fps/ExplosiveObject.h"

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

const bool ExplosiveObject::bound = BindAs<ExplosiveObject>("ExplosiveObject");

}  // namespace platform::fps
