#include "platform/fps/BreakableObject.h"

#include "platform/engine/Reflection.h"

namespace platform::fps {

void BreakableObject::ApplyDamage(float damage) {
  if (broken || damage <= 0.0f) return;
  hitPoints -= damage;
  if (hitPoints > 0.0f) return;
  broken = true;
  if (auto* particles = breakParticles.Get()) particles->Play();
}

namespace {
const bool bound = engine::Bind<BreakableObject>("BreakableObject")
                       .Field("hitPoints", &BreakableObject::hitPoints)
                       .Field("broken", &BreakableObject::broken)
                       .Field("breakParticles", &BreakableObject::breakParticles)
                       .Operation("ApplyDamage", &BreakableObject::ApplyDamage);
}  // namespace

}  // namespace platform::fps
