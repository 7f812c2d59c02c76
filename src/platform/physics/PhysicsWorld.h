#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RaycastHit.h"

namespace platform::physics {

class Collider;
class Rigidbody;

// The run's physics world, over Bullet (no Bullet type leaves the .cpp). Reach it with
// Engine::Current().GetModule<PhysicsWorld>(). Each physics step (game time; none while paused) pushes
// the colliders whose placement changed, steps the bodies, writes their poses back, then delivers the
// trigger enter/stay/exit and collision enter callbacks of the step, pair by pair in the order the
// colliders entered the world.
class PhysicsWorld final : public engine::EngineModule {
 public:
  static inline const engine::Vector3 kGravity{0.0f, -9.81f, 0.0f};

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void PhysicsStep(float deltaTime) override;

  // Scenario hooks. ForceTriggerEnter delivers the enter callbacks now and keeps the pair inside,
  // whatever the geometry, so stay callbacks follow at each step until ForceTriggerExit delivers the
  // exit; after that the pair only enters again once its shapes have been apart. Both colliders must
  // be in the world and one of them a trigger.
  void ForceTriggerEnter(Collider& body, Collider& trigger);
  void ForceTriggerExit(Collider& body, Collider& trigger);
  // One collision enter to both objects, now.
  void ForceCollisionEnter(Collider& a, Collider& b);

  // Queries (Physics forwards here).
  void SyncTransforms();
  [[nodiscard]] bool Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                             bool hitTriggers);
  [[nodiscard]] std::vector<RaycastHit> RaycastAll(const engine::Ray& ray, float maxDistance, int layerMask,
                                                   bool hitTriggers);
  [[nodiscard]] std::vector<RaycastHit> RaycastFrom(const engine::Transform& owner, const engine::Ray& ray,
                                                    float maxDistance, int layerMask, bool hitTriggers);
  [[nodiscard]] std::vector<Collider*> OverlapSphere(const engine::Vector3& center, float radius,
                                                     int layerMask, bool hitTriggers);

  [[nodiscard]] std::size_t colliderCount() const noexcept;
  [[nodiscard]] std::size_t simulatedBodyCount() const noexcept;

 private:
  friend class Collider;
  friend class Rigidbody;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void QueueForce(Rigidbody& body, const engine::Vector3& value, const engine::Vector3* point, ForceMode mode,
                  bool torque);
  [[nodiscard]] Rigidbody* AttachedRigidbody(const Collider& collider) const;
  [[nodiscard]] engine::Vector3 WorldCenterOfMass(const Rigidbody& body) const;
  [[nodiscard]] bool IsSleeping(const Rigidbody& body) const;

  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace platform::physics
