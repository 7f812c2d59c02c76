#pragma once
#include <limits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/RaycastHit.h"

namespace platform::physics {

class Collider;

// Scene queries. Layer masks are plain ints: bit n stands for layer n. A query sees objects moved
// earlier in the frame, by Transform's setters or by whole writes of its local fields
// (`localPosition = p`), and colliders added since the last one, fields set after adding included. A
// collider's own fields written later (its size, centre) count from the next physics step, or at once
// after SyncTransforms(). A query syncs only the colliders in its layers that moved since the last
// sync (an object with no collider at or below it never counts as moved), so many rays a frame are
// cheap. Rays do not report a collider they start inside.
class Physics {
 public:
  Physics() = delete;

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = ~0;

  // The closest hit: the fast one, for sight lines and picking.
  [[nodiscard]] static bool Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                                    int layerMask = kAllLayers, bool hitTriggers = false);
  [[nodiscard]] static bool Raycast(const engine::Vector3& origin, const engine::Vector3& direction,
                                    RaycastHit& hit, float maxDistance = kInfinity,
                                    int layerMask = kAllLayers, bool hitTriggers = false);
  // Every hit, one per collider, nearest first.
  [[nodiscard]] static std::vector<RaycastHit> RaycastAll(const engine::Ray& ray,
                                                          float maxDistance = kInfinity,
                                                          int layerMask = kAllLayers,
                                                          bool hitTriggers = false);
  // A ray fired from `owner` (a gun's shot): RaycastAll's hits, in its order, up to and including the
  // first that is not the owner's own (a collider at its Transform or below), nothing beyond. Costs
  // what a Raycast does however many colliders lie further along.
  [[nodiscard]] static std::vector<RaycastHit> RaycastFrom(const engine::Transform& owner,
                                                           const engine::Ray& ray,
                                                           float maxDistance = kInfinity,
                                                           int layerMask = kAllLayers,
                                                           bool hitTriggers = false);
  // The colliders touching the sphere, in the order they entered the world.
  [[nodiscard]] static std::vector<Collider*> OverlapSphere(const engine::Vector3& center, float radius,
                                                            int layerMask = kAllLayers,
                                                            bool hitTriggers = false);
  // Pushes every Transform's placement to the physics world now.
  static void SyncTransforms();

  [[nodiscard]] static engine::Vector3 gravity();
};

}  // namespace platform::physics
