#pragma once
#include "platform/physics/Collider.h"

namespace platform::physics {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, round ends included
  int direction = 1;    // the long axis: 0 x, 1 y, 2 z

  // The long axis scales the height, the larger of the other two the radius.
  [[nodiscard]] ColliderShape ShapeAt(const engine::Vector3& lossyScale) const override;
};

}  // namespace platform::physics
