/*
 * Turns a sphere collider and its world scale into a plain sphere shape, and binds the collider's
 * fields by name during static initialisation.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflection.h"

namespace platform::physics {
namespace {}  // namespace

ColliderShape SphereCollider::ShapeAt(const engine::Vector3& lossyScale) const {
  const engine::Vector3 s = glm::abs(lossyScale);
  ColliderShape shape;
  shape.kind = ShapeKind::Sphere;
  // Absolute values keep a mirrored scale from giving a negative radius: 0.5 at scale (1, -3, 2)
  // becomes 1.5.
  shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
  return shape;
}

namespace {
const bool bound = engine::Bind<SphereCollider>("SphereCollider")
                       .Field("isTrigger", &Collider::isTrigger)
                       .Field("center", &Collider::center)
                       .Field("radius", &SphereCollider::radius);
}  // namespace

}  // namespace platform::physics
