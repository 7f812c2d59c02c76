#pragma once

namespace platform::physics {

class PhysicsWorld;

namespace detail {
// A component's place in the physics world. A copy starts outside it, so copies made by
// Instantiate never share Bullet objects with their original.
template <class Entry>
struct WorldSlot {
  WorldSlot() = default;
  WorldSlot(const WorldSlot&) noexcept {}
  WorldSlot& operator=(const WorldSlot&) = delete;
  PhysicsWorld* world = nullptr;
  Entry* entry = nullptr;
};
}  // namespace detail

}  // namespace platform::physics
