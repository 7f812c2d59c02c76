#pragma once
#include "platform/engine/Engine.h"

namespace platform::physics {

class Collider;
class Rigidbody;

// One hit of a ray cast. Valid for the frame it was made in.
struct RaycastHit {
  Collider* collider = nullptr;
  engine::Vector3 point{0.0f};
  engine::Vector3 normal{0.0f};
  float distance = 0.0f;

  [[nodiscard]] engine::Transform* transform() const;
  [[nodiscard]] engine::GameObject* gameObject() const;
  [[nodiscard]] Rigidbody* rigidbody() const;
};

}  // namespace platform::physics
