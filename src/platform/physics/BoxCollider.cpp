/*
 * Turns a box collider's size and its object's scale into a world-space box, and binds its fields
 * by name for reflection.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Reflection.h"

namespace platform::physics {
namespace {}  // namespace

ColliderShape BoxCollider::ShapeAt(const engine::Vector3& lossyScale) const {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  // The absolute value keeps mirrored scales usable: size 2 at scale -3 gives half extent 3.
  s.halfExtents = glm::abs(size * lossyScale) * 0.5f;
  return s;
}

namespace {
const bool bound = engine::Bind<BoxCollider>("BoxCollider")
                       .Field("isTrigger", &Collider::isTrigger)
                       .Field("center", &Collider::center)
                       .Field("size", &BoxCollider::size);
}  // namespace

}  // namespace platform::physics
