/*
 * Reaches the objects behind a hit through its collider on each call, giving null when the hit has
 * no collider.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace platform::physics {

engine::Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}
engine::GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace platform::physics
