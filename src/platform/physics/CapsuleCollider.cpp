/*
 * Turns a capsule collider's radius, height and axis into a world-space capsule, and binds its
 * fields by name for reflection.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflection.h"

namespace platform::physics {
namespace {}  // namespace

ColliderShape CapsuleCollider::ShapeAt(const engine::Vector3& lossyScale) const {
  const engine::Vector3 s = glm::abs(lossyScale);
  const int axis = std::clamp(direction, 0, 2);
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  ColliderShape shape;
  shape.kind = ShapeKind::Capsule;
  shape.axis = axis;
  shape.radius = std::abs(radius) * across;
  // Radius 0.5 and height 2 along y at scale (1, 3, 2) give radius 1 and half segment 3 - 1 = 2. A
  // height below the diameter leaves 0, a plain sphere.
  shape.halfSegment = std::max(0.0f, std::abs(height) * s[axis] * 0.5f - shape.radius);
  return shape;
}

namespace {
const bool bound = engine::Bind<CapsuleCollider>("CapsuleCollider")
                       .Field("isTrigger", &Collider::isTrigger)
                       .Field("center", &Collider::center)
                       .Field("radius", &CapsuleCollider::radius)
                       .Field("height", &CapsuleCollider::height)
                       .Field("direction", &CapsuleCollider::direction);
}  // namespace

}  // namespace platform::physics
