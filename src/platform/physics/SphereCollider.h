#pragma once
#include "platform/physics/Collider.h"

namespace platform::physics {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  // A sphere stays round: the largest axis of the scale sizes it.
  [[nodiscard]] ColliderShape ShapeAt(const engine::Vector3& lossyScale) const override;
};

}  // namespace platform::physics
