#pragma once
#include "platform/engine/Math.h"

namespace platform::physics {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in world units (the object's scale already applied), centred on the collider's
// centre and aligned with its rotation. Plain data, so the world can tell when a shape changed.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  engine::Vector3 halfExtents{0.5f};  // box
  float radius = 0.5f;                // sphere, capsule
  float halfSegment = 0.0f;           // capsule: half the length of its straight part
  int axis = 1;                       // capsule: 0 x, 1 y, 2 z

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace platform::physics
