/*
 * Ties a collider's life to the physics world: enabling adds it, while disabling, destroying and
 * the destructor each remove it if its slot still names a world.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics {

Rigidbody* Collider::attachedRigidbody() const {
  if (slot.world) return slot.world->AttachedRigidbody(*this);
  // Outside a world, search upward from the collider's own object.
  for (const engine::Transform* t = &transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  engine::Engine::Current().GetModule<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (slot.world) slot.world->Remove(*this);
}

void Collider::OnDestroy() {
  if (slot.world) slot.world->Remove(*this);
}

Collider::~Collider() {
  if (slot.world) slot.world->Remove(*this);
}

}  // namespace platform::physics
