/*
 * A box collider; `size` holds full edge lengths before the object's scale is applied.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace platform::physics {

class BoxCollider final : public Collider {
 public:
  engine::Vector3 size{1.0f};

  [[nodiscard]] ColliderShape ShapeAt(const engine::Vector3& lossyScale) const override;
};

}  // namespace platform::physics
