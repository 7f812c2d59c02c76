/*
 * Wears a fruit down by its hits and marks it burst once empty.
 */
#include "platform/fps/FruitProp.h"

#include "platform/engine/Reflection.h"

namespace platform::fps {

void FruitProp::ApplyDamage(float damage) {
  if (burst || damage <= 0.0f) return;
  // With the default 1 point, two hits of 0.5 burst it; later ones change nothing.
  hitPoints -= damage;
  if (hitPoints <= 0.0f) burst = true;
}

namespace {
const bool bound = engine::Bind<FruitProp>("FruitProp")
                       .Field("hitPoints", &FruitProp::hitPoints)
                       .Field("burst", &FruitProp::burst)
                       .Operation("ApplyDamage", &FruitProp::ApplyDamage);
}  // namespace

}  // namespace platform::fps
