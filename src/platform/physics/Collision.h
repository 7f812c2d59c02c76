#pragma once
#include "platform/engine/Engine.h"

namespace platform::physics {

class Collider;

// What OnCollisionEnter receives: the other collider and its object, the other's velocity relative
// to the receiver's just before the contact, and a contact point.
struct Collision {
  Collider* collider = nullptr;
  engine::GameObject* gameObject = nullptr;
  engine::Vector3 relativeVelocity{0.0f};
  engine::Vector3 point{0.0f};

  [[nodiscard]] engine::Transform* transform() const {
    return gameObject ? &gameObject->transform() : nullptr;
  }
};

}  // namespace platform::physics
