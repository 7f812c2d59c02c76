// The queries' side of the physics world: rays and spheres culled by Bullet's broadphase and
// answered by the exact shape tests.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics {

using detail::ColliderEntry;
using detail::RayHitFound;
using detail::ToBt;
using engine::Vector3;

namespace {

// Decides which broadphase objects a query may report; null means skip.
struct QueryFilter {
  int layerMask = ~0;
  bool hitTriggers = false;
  [[nodiscard]] const ColliderEntry* Accept(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Simulated bodies are passed over because their colliders are present as proxies of their
    // own.
    if (o->getUserIndex() != detail::kProxyTag) return nullptr;
    const auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
    if (e->collider->isTrigger && !hitTriggers) return nullptr;  // the live flag: no sync needed
    if (!detail::InLayers(e->object->layer, layerMask)) return nullptr;
    return e;
  }
};

// Runs the exact ray test on each box the broadphase finds and keeps every hit. The base class
// fields filled in here drive Bullet's box culling.
struct RayCollector final : btBroadphaseRayCallback {
  RayCollector(const QueryFilter& f, const Vector3& o, const Vector3& d, float maxDistance, float length)
      : filter(f), origin(o), direction(d), limit(maxDistance) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    // The culling length is finite, while the exact test uses limit, which may be infinite.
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

// A box overlap is not enough: with radius 1, a tiny collider at (0.9, 0.9, 0) lies within the
// sphere's box but about 1.27 from its centre, so the exact test rejects it.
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

// A ray against Bullet's bounding volumes: where it enters a box within `limit`.
struct RaySlab {
  RaySlab(const Vector3& o, const Vector3& d) : origin(o) {
    // A large finite inverse keeps 0 * inverse a number when the ray starts on a face.
    for (int i = 0; i < 3; ++i) inverse[i] = d[i] == 0.0f ? 1e30f : 1.0f / d[i];
  }
  // Intersects the ray's spans between the three pairs of faces. A ray from 0 along +x meets a box
  // from x = 2 to 4 at 2; with a limit of 1 it misses.
  [[nodiscard]] float Enter(const btDbvtVolume& v, float limit) const {
    const btVector3& lo = v.Mins();
    const btVector3& hi = v.Maxs();
    // Starting at zero rejects boxes behind the origin and gives 0 for a box the ray starts in.
    float enter = 0.0f;
    float exit = limit;
    for (int i = 0; i < 3; ++i) {
      const float t0 = (lo[i] - origin[i]) * inverse[i];
      const float t1 = (hi[i] - origin[i]) * inverse[i];
      enter = std::max(enter, std::min(t0, t1));
      exit = std::min(exit, std::max(t0, t1));
    }
    return enter <= exit ? enter : kMissed;
  }
  static constexpr float kMissed = std::numeric_limits<float>::infinity();
  Vector3 origin;
  Vector3 inverse;
};

// Slack on the bound a volume must enter within, so a box whose face lies at exactly the best hit
// (a tie, which goes to the lower id) is never cut by rounding.
float WithSlack(float distance) {
  // Part fixed and part relative, so it suits near and far hits: 100 becomes about 100.001, and
  // infinity stays infinity.
  return distance + 1e-5f * (1.0f + distance);
}

}  // namespace

void PhysicsWorld::Impl::SyncForQuery(int layerMask) {
  if (!moved.empty()) DrainMoved();
  if (seenLayerChanges != engine::LayerField::changeCount()) Relayer();
  // Only the lists of the layers it can see; the others wait for a query that sees them, or a step.
  for (std::uint32_t due = dirtyLayers & static_cast<std::uint32_t>(layerMask); due != 0; due &= due - 1) {
    const int slot = std::countr_zero(due);
    dirtyLayers &= ~(1u << slot);
    syncing.swap(dirty[slot]);
    for (ColliderEntry* e : syncing) {
      e->dirty = false;
      SyncEntry(*e);
    }
    syncing.clear();
  }
  if (added) {
    added = false;
    BalanceStaticTree();
  }
}

std::optional<RayHitFound> PhysicsWorld::Impl::ClosestRay(const engine::Ray& ray, float maxDistance,
                                                          int layerMask, bool hitTriggers,
                                                          const engine::Transform* through,
                                                          std::vector<RayHitFound>* passed) {
  SyncForQuery(layerMask);
  const float length2 = glm::dot(ray.direction, ray.direction);
  if (!(length2 > 0.0f) || !std::isfinite(length2) || !(maxDistance > 0.0f)) return std::nullopt;
  const Vector3 direction = ray.direction / std::sqrt(length2);
  const RaySlab slab(ray.origin, direction);
  // Front to back: the nearer child first, and nothing that starts beyond the best hit so far.
  std::optional<RayHitFound> best;
  float bound = maxDistance;
  // Only the trees of the layers in its mask; a plain array as the stack, never more than their nodes.
  std::size_t nodes = 0;
  const auto mask = static_cast<std::uint32_t>(layerMask);
  for (std::uint32_t seen = mask; seen != 0; seen &= seen - 1)
    nodes += 2 * static_cast<std::size_t>(layerTrees[std::countr_zero(seen)].m_leaves) + 1;
  if (rayStack.size() < nodes) rayStack.resize(nodes);
  RayNode* const stack = rayStack.data();
  std::size_t top = 0;
  for (std::uint32_t seen = mask; seen != 0; seen &= seen - 1)
    if (const btDbvtNode* root = layerTrees[std::countr_zero(seen)].m_root) {
      const float enter = slab.Enter(root->volume, WithSlack(bound));
      if (enter != RaySlab::kMissed) stack[top++] = {root, enter};
    }
  // The nearest root on top.
  std::sort(stack, stack + top, [](const RayNode& x, const RayNode& y) { return x.enter > y.enter; });
  while (top > 0) {
    const RayNode at = stack[--top];
    if (at.enter > WithSlack(bound)) continue;
    const btDbvtNode* node = at.node;
    if (node->isleaf()) {
      const auto* e = static_cast<const ColliderEntry*>(node->data);
      if (e->collider->isTrigger && !hitTriggers) continue;  // the live flag: no sync needed
      auto hit = RaycastShape({e->shapeDesc, e->center, e->rotation}, ray.origin, direction, bound);
      if (hit && through && (e->transform == through || e->transform->IsChildOf(*through))) {
        passed->push_back({e, *hit});
        continue;
      }
      if (hit && (!best || hit->distance < bound || e->id < best->entry->id)) {
        best = RayHitFound{e, *hit};
        bound = hit->distance;
      }
      continue;
    }
    const float limit = WithSlack(bound);
    const float enter0 = slab.Enter(node->childs[0]->volume, limit);
    const float enter1 = slab.Enter(node->childs[1]->volume, limit);
    const bool firstNearer = enter0 <= enter1;
    const RayNode nearer{node->childs[firstNearer ? 0 : 1], firstNearer ? enter0 : enter1};
    const RayNode farther{node->childs[firstNearer ? 1 : 0], firstNearer ? enter1 : enter0};
    if (farther.enter != RaySlab::kMissed) stack[top++] = farther;
    if (nearer.enter != RaySlab::kMissed) stack[top++] = nearer;
  }
  return best;
}

void PhysicsWorld::Impl::BalanceStaticTree() {
  // Both sets: colliders added since the last step still sit in the first, inserted one by one.
  for (int i = 0; i < 2; ++i) {
    btDbvt& set = broadphase.m_sets[i];
    const int leaves = set.m_leaves;
    const int change = leaves > balancedLeaves[i] ? leaves - balancedLeaves[i] : balancedLeaves[i] - leaves;
    if (change <= 16 + balancedLeaves[i] / 4) continue;
    set.optimizeTopDown();
    balancedLeaves[i] = leaves;
  }
  for (int i = 0; i < detail::kLayerSlots; ++i) {
    btDbvt& tree = layerTrees[i];
    const int leaves = tree.m_leaves;
    const int change =
        leaves > balancedLayerLeaves[i] ? leaves - balancedLayerLeaves[i] : balancedLayerLeaves[i] - leaves;
    if (change <= 16 + balancedLayerLeaves[i] / 4) {
      // Leaves that move are reinserted one at a time; a pass each step keeps their tree in shape.
      if (tree.m_root) tree.optimizeIncremental(1);
      continue;
    }
    tree.optimizeTopDown();
    balancedLayerLeaves[i] = leaves;
  }
}

std::vector<RayHitFound> PhysicsWorld::Impl::CastRayFrom(const engine::Transform& owner,
                                                         const engine::Ray& ray, float maxDistance,
                                                         int layerMask, bool hitTriggers) {
  std::vector<RayHitFound> hits;
  const std::optional<RayHitFound> first =
      ClosestRay(ray, maxDistance, layerMask, hitTriggers, &owner, &hits);
  auto before = [](const RayHitFound& x, const RayHitFound& y) {
    if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
    return x.entry->id < y.entry->id;
  };
  // The owner's hits found before the bound came down to the first other one may lie beyond it.
  if (first) std::erase_if(hits, [&](const RayHitFound& h) { return !before(h, *first); });
  std::sort(hits.begin(), hits.end(), before);
  if (first) hits.push_back(*first);
  return hits;
}

std::vector<RayHitFound> PhysicsWorld::Impl::CastRay(const engine::Ray& ray, float maxDistance, int layerMask,
                                                     bool hitTriggers) {
  SyncForQuery(layerMask);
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
  SyncForQuery(layerMask);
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
