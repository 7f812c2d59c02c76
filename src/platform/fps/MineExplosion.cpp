/*
 * Wears down hit points until a single blast goes off and the object is destroyed. ApplyDamage and
 * Explode share the exploded flag, so once the blast has begun, later calls to either return at
 * once.
 */
#include "platform/fps/MineExplosion.h"

#include "platform/engine/Reflection.h"
#include "platform/fps/Explosion.h"

namespace platform::fps {

void MineExplosion::ApplyDamage(float damage) {
  if (exploded || damage <= 0.0f) return;
  // Damage adds up: with the default 1 point, two hits of 0.5 set it off.
  hitPoints -= damage;
  if (hitPoints <= 0.0f) Explode();
}

void MineExplosion::Explode() {
  if (exploded) return;
  exploded = true;  // before the blast, which may reach this prop again
  Blast(transform().position(), blastRadius, blastDamage, &transform());
  engine::Destroy(gameObject());
}

namespace {
const bool bound = engine::Bind<MineExplosion>("MineExplosion")
                       .Field("hitPoints", &MineExplosion::hitPoints)
                       .Field("blastRadius", &MineExplosion::blastRadius)
                       .Field("blastDamage", &MineExplosion::blastDamage)
                       .Field("exploded", &MineExplosion::exploded)
                       .Operation("ApplyDamage", &MineExplosion::ApplyDamage)
                       .Operation("Explode", &MineExplosion::Explode);
}  // namespace

}  // namespace platform::fps
