#pragma once
#include <optional>

#include "platform/engine/Math.h"
#include "platform/physics/ColliderShape.h"

namespace platform::physics {

// Exact tests of a ray or a sphere against one placed shape. The world culls candidates with Bullet's
// broadphase and answers with these, so hit points and normals are exact and a ray that starts inside
// a collider does not report it (as the usual engines do).
struct PlacedShape {
  const ColliderShape& shape;
  engine::Vector3 center;
  engine::Quaternion rotation;  // unit
};

struct ShapeRayHit {
  float distance = 0.0f;
  engine::Vector3 point{0.0f};
  engine::Vector3 normal{0.0f};
};

// `direction` is unit length. No hit when the origin is inside the shape or the hit is further than
// maxDistance.
[[nodiscard]] std::optional<ShapeRayHit> RaycastShape(const PlacedShape& placed,
                                                      const engine::Vector3& origin,
                                                      const engine::Vector3& direction, float maxDistance);
[[nodiscard]] bool ShapeContains(const PlacedShape& placed, const engine::Vector3& point);
// Touching counts.
[[nodiscard]] bool SphereTouchesShape(const PlacedShape& placed, const engine::Vector3& sphereCenter,
                                      float radius);
[[nodiscard]] float ShapeVolume(const ColliderShape& shape);

}  // namespace platform::physics
