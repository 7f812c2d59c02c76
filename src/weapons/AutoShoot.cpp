/*
 * Waits for the linked enemy to be dead, then a single time enables the items component, if there
 * is one, and clears the tags of its own object and everything below it.
 */
#include "weapons/AutoShoot.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
// Calls itself for each child, so objects at any depth lose their tag, not just the direct
// children.
void Untag(engine::GameObject& object) {
  object.tag = "Untagged";
  for (engine::Transform* child : object.transform().Children()) Untag(child->gameObject());
}

}  // namespace

void AutoShoot::Update() {
  const auto* health = enemyHealth.Get();
  if (once || !health || !health->dead) return;
  if (auto* spawner = items.Get()) spawner->SetEnabled(true);
  once = true;
  Untag(gameObject());
}

namespace {
const bool bound = engine::Bind<AutoShoot>("AutoShoot")
                       .Field("enemyHealth", &AutoShoot::enemyHealth)
                       .Field("items", &AutoShoot::items)
                       .Field("once", &AutoShoot::once);
}  // namespace

}  // namespace gz
