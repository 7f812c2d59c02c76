// The queries' side of the physics world: rays and spheres culled by Bullet's broadphase and
// answered by the exact shape tests.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics {

using detail::ColliderEntry;
using detail::RayHitFound;
using detail::ToBt;
using engine::Vector3;

namespace {

struct QueryFilter {
  int layerMask = ~0;
  bool hitTriggers = false;
  [[nodiscard]] const ColliderEntry* Accept(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != detail::kProxyTag) return nullptr;
    const auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
    if (e->trigger && !hitTriggers) return nullptr;
    if (!detail::InLayers(e->object->layer, layerMask)) return nullptr;
    return e;
  }
};

struct RayCollector final : btBroadphaseRayCallback {
  RayCollector(const QueryFilter& f, const Vector3& o, const Vector3& d, float maxDistance, float length)
      : filter(f), origin(o), direction(d), limit(maxDistance) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (const ColliderEntry* e = filter.Accept(proxy))
      if (auto hit = RaycastShape({e->shapeDesc, e->center, e->rotation}, origin, direction, limit))
        found.push_back({e, *hit});
    return true;
  }
  QueryFilter filter;
  Vector3 origin;
  Vector3 direction;
  float limit;
  std::vector<RayHitFound> found;
};

struct SphereCollector final : btBroadphaseAabbCallback {
  SphereCollector(const QueryFilter& f, const Vector3& c, float r) : filter(f), center(c), radius(r) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (const ColliderEntry* e = filter.Accept(proxy))
      if (SphereTouchesShape({e->shapeDesc, e->center, e->rotation}, center, radius)) found.push_back(e);
    return true;
  }
  QueryFilter filter;
  Vector3 center;
  float radius;
  std::vector<const ColliderEntry*> found;
};

}  // namespace

std::vector<RayHitFound> PhysicsWorld::Impl::CastRay(const engine::Ray& ray, float maxDistance, int layerMask,
                                                     bool hitTriggers) {
  Sync();
  const float length2 = glm::dot(ray.direction, ray.direction);
  if (!(length2 > 0.0f) || !std::isfinite(length2) || !(maxDistance > 0.0f)) return {};
  const Vector3 direction = ray.direction / std::sqrt(length2);
  // An endless ray stops where the world's boxes end.
  btVector3 min, max;
  broadphase.getBroadphaseAabb(min, max);
  float reach = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p{(corner & 1) ? max.x() : min.x(), (corner & 2) ? max.y() : min.y(),
                    (corner & 4) ? max.z() : min.z()};
    reach = std::max(reach, glm::length(p - ray.origin));
  }
  const float length = std::min(maxDistance, reach + 1.0f);
  RayCollector collector({layerMask, hitTriggers}, ray.origin, direction, maxDistance, length);
  broadphase.rayTest(ToBt(ray.origin), ToBt(ray.origin + direction * length), collector);
  std::sort(collector.found.begin(), collector.found.end(), [](const RayHitFound& x, const RayHitFound& y) {
    if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
    return x.entry->id < y.entry->id;
  });
  return std::move(collector.found);
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(const engine::Vector3& center, float radius, int layerMask,
                                                   bool hitTriggers) {
  Sync();
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  SphereCollector collector({layerMask, hitTriggers}, center, radius);
  broadphase.aabbTest(ToBt(center - Vector3(radius)), ToBt(center + Vector3(radius)), collector);
  std::sort(collector.found.begin(), collector.found.end(),
            [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
  std::vector<Collider*> out;
  out.reserve(collector.found.size());
  for (const ColliderEntry* e : collector.found) out.push_back(e->collider);
  return out;
}

}  // namespace platform::physics
