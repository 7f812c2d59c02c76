/*
 * Gives game code static access to the physics queries of the running engine. Each query, and
 * SyncTransforms, looks up the current engine's PhysicsWorld module and passes its arguments on
 * unchanged, so results and their order are the world's own. Nothing is kept here between calls.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {
namespace {
PhysicsWorld& World() {
  // Looked up afresh on each call, so no reference to one engine's world is carried over to the
  // next engine.
  return engine::Engine::Current().GetModule<PhysicsWorld>();
}
}  // namespace

bool Physics::Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
  return World().Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const engine::Vector3& origin, const engine::Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, bool hitTriggers) {
  return World().Raycast(engine::Ray{origin, direction}, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const engine::Ray& ray, float maxDistance, int layerMask,
                                            bool hitTriggers) {
  return World().RaycastAll(ray, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastFrom(const engine::Transform& owner, const engine::Ray& ray,
                                             float maxDistance, int layerMask, bool hitTriggers) {
  return World().RaycastFrom(owner, ray, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const engine::Vector3& center, float radius, int layerMask,
                                              bool hitTriggers) {
  return World().OverlapSphere(center, radius, layerMask, hitTriggers);
}

void Physics::SyncTransforms() {
  World().SyncTransforms();
}

engine::Vector3 Physics::gravity() {
  // A constant of the class, so this one works without a current engine.
  return PhysicsWorld::kGravity;
}

}  // namespace platform::physics
