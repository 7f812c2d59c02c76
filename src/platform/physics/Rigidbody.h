#pragma once
#include "platform/engine/Engine.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/WorldSlot.h"

namespace platform::physics {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

// A simulated body. Not kinematic, it falls, takes forces and collides with the colliders of its
// object and children, and the physics step writes its pose back to the Transform (moving the
// Transform yourself teleports it). Kinematic, it follows its Transform. The fields are read at every
// physics step, so setting `velocity` or `isKinematic` takes effect at the next one; `velocity` and
// `angularVelocity` (radians per second) are written back after each step.
class Rigidbody final : public engine::Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;  // 9.81 m/s² down the y axis
  float mass = 1.0f;
  float drag = 0.0f;  // per second
  float angularDrag = 0.05f;
  engine::Vector3 velocity{0.0f};
  engine::Vector3 angularVelocity{0.0f};

  Rigidbody() = default;
  // A copy starts at rest.
  Rigidbody(const Rigidbody& other);

  // Forces wait for the next physics step; a kinematic or inactive body ignores them.
  void AddForce(const engine::Vector3& force, ForceMode mode = ForceMode::Force);
  // At a world point: pushes and spins about the centre of mass.
  void AddForceAtPosition(const engine::Vector3& force, const engine::Vector3& position,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const engine::Vector3& torque, ForceMode mode = ForceMode::Force);

  // World centre of mass (the object's position while the body is not simulated).
  [[nodiscard]] engine::Vector3 worldCenterOfMass() const;
  [[nodiscard]] bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Rigidbody() override;

 private:
  friend class PhysicsWorld;

  detail::WorldSlot<detail::BodyRecord> slot;  // a copy starts at rest, outside the world
};

}  // namespace platform::physics
