#pragma once
#include "platform/engine/Engine.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/WorldSlot.h"

namespace platform::physics {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderEntry;
}

// Base of the box, sphere and capsule colliders. A collider takes part in the physics world while it
// is enabled on an active object, using that object's layer and world placement (position, rotation,
// lossy scale). Trigger and collision callbacks go to every component of both objects; they need a
// Rigidbody (kinematic is fine) on at least one of the two, and a solid contact needs a body that is
// not kinematic, as in the usual engines. A collider that is disabled, deactivated or destroyed
// leaves the world quietly: no exit callback.
class Collider : public engine::Component {
 public:
  bool isTrigger = false;
  engine::Vector3 center{0.0f};  // local offset from the object's origin

  // The Rigidbody this collider moves with: the nearest active one on its object or a parent.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;

  // The shape in world units for an object of this lossy scale.
  [[nodiscard]] virtual ColliderShape ShapeAt(const engine::Vector3& lossyScale) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Collider() override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;

 private:
  friend class PhysicsWorld;

  detail::WorldSlot<detail::ColliderEntry> slot;
};

}  // namespace platform::physics
