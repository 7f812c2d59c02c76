#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeQueries.h"

namespace platform::physics {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// What a Bullet object stands for (its user index).
constexpr int kProxyTag = 1;  // a collider, as placed by its Transform or its body
constexpr int kBodyTag = 2;   // a simulated body (compound of its solid colliders)

constexpr float kMaxSubstep = 1.0f / 60.0f;
constexpr float kMinExtent = 1e-4f;
constexpr float kMinMass = 1e-4f;
constexpr float kBoxMargin = 0.04f;

btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
Vector3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
Quaternion ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

Quaternion Unit(const Quaternion& q) {
  const float n = glm::length(q);
  return n > 0.0f && std::isfinite(n) ? q / n : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

struct Pose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
};

// Placement of t in the frame of `stop` (an ancestor, before its own scale; null: the world). Points go
// through each parent's full placement, so the position equals Transform::position(); rotation and
// scale compose as Transform::rotation() and lossyScale() do.
Pose PoseOf(const Transform& t, const Transform* stop = nullptr) {
  if (&t == stop) return {};
  Pose p{t.localPosition, t.localRotation, t.localScale};
  for (const Transform* a = t.parent(); a && a != stop; a = a->parent()) {
    p.position = a->localPosition + a->localRotation * (a->localScale * p.position);
    p.rotation = a->localRotation * p.rotation;
    p.scale = a->localScale * p.scale;
  }
  return p;
}

// A parent's world frame, worked out once for all the children that follow it in a pass (no Transform
// may change during the pass).
struct ParentFrame {
  const Transform* parent = nullptr;
  engine::Matrix4 matrix{1.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
};

// The same values as Transform::position(), rotation() and lossyScale().
Pose WorldPose(const Transform& t, ParentFrame& frame) {
  const Transform* parent = t.parent();
  if (!parent) return {t.localPosition, t.localRotation, t.localScale};
  if (frame.parent != parent)
    frame = {parent, parent->localToWorldMatrix(), parent->rotation(), parent->lossyScale()};
  return {Vector3(frame.matrix * engine::Vector4(t.localPosition, 1.0f)), frame.rotation * t.localRotation,
          frame.scale * t.localScale};
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      const Vector3 h = glm::max(s.halfExtents, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet keeps the margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
    case ShapeKind::Capsule: {
      const float r = std::max(s.radius, kMinExtent);
      const float length = 2.0f * s.halfSegment;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
      return std::make_unique<btCapsuleShape>(r, length);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

float SmallestExtent(const ColliderShape& s) {
  if (s.kind == ShapeKind::Box) return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  return s.radius;
}

// Unity-style drag per second as Bullet's damping fraction: (1 - d)^t = e^(-drag t).
float Damping(float drag) {
  return 1.0f - std::exp(-std::max(0.0f, std::isfinite(drag) ? drag : 0.0f));
}

float ClampMass(float mass) {
  return std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
}

bool InLayers(int layer, int layerMask) {
  return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace

namespace detail {

struct BodyRecord;

struct ColliderEntry {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  const Transform* transform = nullptr;
  std::uint32_t id = 0;  // order of entry into the world; a collider that comes back gets a new one
  std::size_t index = 0;
  btCollisionObject proxy;
  std::unique_ptr<btCollisionShape> shape;
  ColliderShape shapeDesc;
  bool built = false;
  Vector3 center{0.0f};
  Quaternion rawRotation{1.0f, 0.0f, 0.0f, 0.0f};  // as read, to tell a change
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint64_t version = 0;  // changes with the placement or the shape
  BodyRecord* body = nullptr;
  // As inserted in the broadphase.
  bool inWorld = false;
  bool trigger = false;
  bool dynamicBound = false;
  // Placement in the frame of a simulated body.
  Vector3 bodyCenter{0.0f};
  Quaternion bodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
  ColliderShape bodyShape;
};

struct PendingForce {
  Vector3 value{0.0f};
  Vector3 point{0.0f};
  bool atPoint = false;
  bool torque = false;
  ForceMode mode = ForceMode::Force;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  GameObject* object = nullptr;
  std::size_t index = 0;
  std::vector<ColliderEntry*> members;  // colliders that move with this body
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::unique_ptr<btRigidBody> body;  // while simulated
  bool dynamic = false;
  bool hasSolids = false;
  bool shapeDirty = true;
  Vector3 com{0.0f};  // centre of mass in the object's frame
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  btTransform placed = btTransform::getIdentity();  // the Bullet pose last pushed or written back
  Vector3 velocity{0.0f};
  Vector3 angularVelocity{0.0f};
  float mass = 0.0f;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  bool gravity = true;
  std::vector<PendingForce> pending;
  Vector3 stepVelocity{0.0f};  // just before the step, for collision reports
};

}  // namespace detail

using detail::BodyRecord;
using detail::ColliderEntry;

namespace {

// Which broadphase pairs exist at all. Collider pairs feed the callbacks (a Rigidbody on one side; a
// solid contact needs a simulated one); a body collides with the other bodies and with the solid
// colliders that do not move with a body.
bool Reports(const ColliderEntry& a, const ColliderEntry& b) {
  if (a.object == b.object) return false;
  if (a.body && a.body == b.body) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamicBound || b.dynamicBound;
}

struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const int t0 = o0->getUserIndex();
    const int t1 = o1->getUserIndex();
    if (t0 == kProxyTag && t1 == kProxyTag)
      return Reports(*static_cast<const ColliderEntry*>(o0->getUserPointer()),
                     *static_cast<const ColliderEntry*>(o1->getUserPointer()));
    if (t0 == kBodyTag && t1 == kBodyTag) {
      const auto* b0 = static_cast<const BodyRecord*>(o0->getUserPointer());
      const auto* b1 = static_cast<const BodyRecord*>(o1->getUserPointer());
      return b0 != b1 && b0->hasSolids && b1->hasSolids;
    }
    const btCollisionObject* bodyObject = t0 == kBodyTag ? o0 : o1;
    const btCollisionObject* proxyObject = t0 == kBodyTag ? o1 : o0;
    if (bodyObject->getUserIndex() != kBodyTag || proxyObject->getUserIndex() != kProxyTag) return false;
    const auto* b = static_cast<const BodyRecord*>(bodyObject->getUserPointer());
    const auto* e = static_cast<const ColliderEntry*>(proxyObject->getUserPointer());
    return b->hasSolids && !e->trigger && !e->dynamicBound;
  }
};

// Collider pairs are only tested by the world's own pass for callbacks; Bullet never builds
// contacts for them.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (a->getUserIndex() == kProxyTag && b->getUserIndex() == kProxyTag) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

struct TouchResult final : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar deepest = BT_LARGE_FLOAT;
  btVector3 point{0.0f, 0.0f, 0.0f};
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar d = cp.getDistance();
    if (d <= 0.0f && d < deepest) {
      touching = true;
      deepest = d;
      point = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
    }
    return 0.0f;
  }
};

struct QueryFilter {
  int layerMask = ~0;
  bool hitTriggers = false;
  [[nodiscard]] const ColliderEntry* Accept(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != kProxyTag) return nullptr;
    const auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
    if (e->trigger && !hitTriggers) return nullptr;
    if (!InLayers(e->object->layer, layerMask)) return nullptr;
    return e;
  }
};

struct RayHitFound {
  const ColliderEntry* entry;
  ShapeRayHit hit;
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

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct EventSide {
  engine::Ref<Collider> collider;
  std::uint32_t id = 0;
  engine::Ref<GameObject> bodyObject;  // the Rigidbody's object, when it is not the collider's
  Vector3 velocity{0.0f};
};

struct Event {
  EventKind kind;
  EventSide a;
  EventSide b;
  Vector3 point;
};

struct PairState {
  ColliderEntry* a = nullptr;  // the lower id
  ColliderEntry* b = nullptr;
  bool trigger = false;
  bool tested = false;
  std::uint64_t versionA = 0;
  std::uint64_t versionB = 0;
  bool touching = false;
  Vector3 point{0.0f};
  std::uint64_t seen = 0;  // step in which the broadphase last had the pair
  bool inside = false;     // entered and not yet left
  bool forced = false;
  bool suppressed = false;  // left by force while still touching: no enter until apart
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(kGravity));
    // Colliders that did not move keep their broadphase boxes; the world only refreshes bodies.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& rec : bodies) {
      if (rec->body && rec->body->isInWorld()) world.removeRigidBody(rec->body.get());
      rec->rb->slot.world = nullptr;
      rec->rb->slot.entry = nullptr;
    }
    for (auto& e : entries) {
      if (e->inWorld) world.removeCollisionObject(&e->proxy);
      e->collider->slot.world = nullptr;
      e->collider->slot.entry = nullptr;
    }
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // ------------------------------------------------------------------ placement

  void Sync() {
    for (auto& rec : bodies) ApplySimulated(*rec);
    ParentFrame frames;
    for (auto& e : entries) SyncEntry(*e, frames);
    for (auto& rec : bodies)
      if (rec->dynamic) SyncBody(*rec);
  }

  void SyncEntry(ColliderEntry& e, ParentFrame& frames) {
    Collider& c = *e.collider;
    const Pose p = WorldPose(*e.transform, frames);
    const ColliderShape shape = c.ShapeAt(p.scale);
    const Vector3 center = p.position + p.rotation * (p.scale * c.center);
    const bool first = !e.built;
    const bool reshaped = first || !(shape == e.shapeDesc);
    const bool moved = first || center != e.center || p.rotation != e.rawRotation;
    if (reshaped || moved) {
      btVector3 oldMin(0, 0, 0), oldMax(0, 0, 0);
      if (e.inWorld) {
        oldMin = e.proxy.getBroadphaseHandle()->m_aabbMin;
        oldMax = e.proxy.getBroadphaseHandle()->m_aabbMax;
      }
      if (reshaped) {
        auto fresh = MakeShape(shape);
        e.proxy.setCollisionShape(fresh.get());
        e.shape = std::move(fresh);
        e.shapeDesc = shape;
        e.built = true;
        if (e.inWorld)
          broadphase.getOverlappingPairCache()->cleanProxyFromPairs(e.proxy.getBroadphaseHandle(),
                                                                    &dispatcher);
      }
      if (moved) {
        e.center = center;
        e.rawRotation = p.rotation;
        e.rotation = Unit(p.rotation);
        e.proxy.setWorldTransform(btTransform(ToBt(e.rotation), ToBt(center)));
      }
      e.version = nextVersion++;
      if (e.inWorld) {
        world.updateSingleAabb(&e.proxy);
        if (!e.trigger && !e.dynamicBound) {
          WakeBodies(oldMin, oldMax);
          WakeBodies(e.proxy.getBroadphaseHandle()->m_aabbMin, e.proxy.getBroadphaseHandle()->m_aabbMax);
        }
      }
    }
    if (!e.inWorld) return;
    if (c.isTrigger != e.trigger) Refresh(e);
    if (e.dynamicBound && !e.body->shapeDirty) {
      const Vector3 oldCenter = e.bodyCenter;
      const Quaternion oldRotation = e.bodyRotation;
      const ColliderShape oldShape = e.bodyShape;
      PlaceInBody(e);
      if (oldCenter != e.bodyCenter || oldRotation != e.bodyRotation || !(oldShape == e.bodyShape))
        e.body->shapeDirty = true;
    }
  }

  // Where the collider sits in its body's frame (the body object's position and rotation).
  void PlaceInBody(ColliderEntry& e) const {
    const Collider& c = *e.collider;
    const Transform& bodyTransform = e.body->rb->transform();
    const Vector3 bodyScale = PoseOf(bodyTransform).scale;
    const Pose chain = PoseOf(c.transform(), &bodyTransform);
    e.bodyCenter = bodyScale * (chain.position + chain.rotation * (chain.scale * c.center));
    e.bodyRotation = Unit(chain.rotation);
    e.bodyShape = c.ShapeAt(bodyScale * chain.scale);
  }

  // Puts the collider into the broadphase again with its current trigger flag and body, so Bullet
  // re-filters its pairs. Callback state of its pairs is kept.
  void Refresh(ColliderEntry& e) {
    if (e.inWorld) world.removeCollisionObject(&e.proxy);
    e.trigger = e.collider->isTrigger;
    e.dynamicBound = e.body && e.body->dynamic;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.proxy.setCollisionFlags(flags);
    world.addCollisionObject(&e.proxy, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    e.proxy.forceActivationState(DISABLE_SIMULATION);
    e.inWorld = true;
    if (e.body && e.body->dynamic) e.body->shapeDirty = true;
  }

  void WakeBodies(const btVector3& min, const btVector3& max) {
    for (auto& rec : bodies) {
      if (!rec->body || !rec->body->isInWorld() || rec->body->isActive()) continue;
      btVector3 bmin, bmax;
      rec->body->getAabb(bmin, bmax);
      if (TestAabbAgainstAabb2(min, max, bmin, bmax)) rec->body->activate(true);
    }
  }

  void WakeAllBodies() {
    for (auto& rec : bodies)
      if (rec->body && rec->body->isInWorld()) rec->body->activate(true);
  }

  [[nodiscard]] BodyRecord* FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
      for (const auto& component : t->gameObject().Components())
        if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->IsAlive() && rb->slot.entry)
          return rb->slot.entry;
    return nullptr;
  }

  void SetBinding(ColliderEntry& e, BodyRecord* b) {
    if (e.body == b) return;
    if (e.body) {
      std::erase(e.body->members, &e);
      if (e.body->dynamic) e.body->shapeDirty = true;
    }
    e.body = b;
    if (b) b->members.push_back(&e);
    if (e.inWorld) Refresh(e);
  }

  // ------------------------------------------------------------------ bodies

  // Starts or stops simulating a body when its kinematic flag changed.
  void ApplySimulated(BodyRecord& rec) {
    const bool wantDynamic = !rec.rb->isKinematic;
    if (wantDynamic == rec.dynamic) return;
    rec.dynamic = wantDynamic;
    if (wantDynamic) {
      rec.shapeDirty = true;
    } else {
      if (rec.body && rec.body->isInWorld()) world.removeRigidBody(rec.body.get());
      rec.body.reset();
      rec.compound.reset();
      rec.parts.clear();
      rec.pending.clear();
    }
    for (ColliderEntry* e : rec.members) Refresh(*e);
  }

  void SyncBody(BodyRecord& rec) {
    Rigidbody& rb = *rec.rb;
    if (ClampMass(rb.mass) != rec.mass) rec.shapeDirty = true;
    const Pose pose = PoseOf(rb.transform());
    const bool moved = pose.position != rec.position || pose.rotation != rec.rotation;
    rec.position = pose.position;
    rec.rotation = pose.rotation;
    if (rec.shapeDirty || !rec.body) {
      Rebuild(rec);
    } else if (moved) {
      Place(rec);  // the Transform was moved by hand: the body jumps there
    }
    btRigidBody& body = *rec.body;
    if (rb.drag != rec.drag || rb.angularDrag != rec.angularDrag) {
      rec.drag = rb.drag;
      rec.angularDrag = rb.angularDrag;
      body.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
    }
    if (rb.useGravity != rec.gravity) ApplyGravity(rec);
    if (rb.velocity != rec.velocity) {
      rec.velocity = rb.velocity;
      body.setLinearVelocity(ToBt(rb.velocity));
      body.activate(true);
    }
    if (rb.angularVelocity != rec.angularVelocity) {
      rec.angularVelocity = rb.angularVelocity;
      body.setAngularVelocity(ToBt(rb.angularVelocity));
      body.activate(true);
    }
  }

  void ApplyGravity(BodyRecord& rec) {
    rec.gravity = rec.rb->useGravity;
    btRigidBody& body = *rec.body;
    int flags = body.getFlags();
    if (rec.gravity)
      flags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
      flags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(flags);
    body.setGravity(rec.gravity ? ToBt(kGravity) : btVector3(0, 0, 0));
    body.activate(true);
  }

  void Place(BodyRecord& rec) {
    const Quaternion q = Unit(rec.rotation);
    rec.placed = btTransform(ToBt(q), ToBt(rec.position + q * rec.com));
    rec.body->setCenterOfMassTransform(rec.placed);
    rec.body->activate(true);
  }

  // (Re)builds the body's compound shape, mass properties and centre of mass from its solid colliders.
  void Rebuild(BodyRecord& rec) {
    struct Part {
      Vector3 center;
      Quaternion rotation;
      float volume;
      btCollisionShape* shape;
    };
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Part> list;
    float smallest = std::numeric_limits<float>::infinity();
    for (ColliderEntry* e : rec.members) {
      if (e->collider->isTrigger) continue;
      PlaceInBody(*e);
      shapes.push_back(MakeShape(e->bodyShape));
      list.push_back({e->bodyCenter, e->bodyRotation, ShapeVolume(e->bodyShape), shapes.back().get()});
      smallest = std::min(smallest, SmallestExtent(e->bodyShape));
    }
    const float mass = ClampMass(rec.rb->mass);
    float volume = 0.0f;
    for (const Part& p : list) volume += p.volume;
    Vector3 com{0.0f};
    for (const Part& p : list) com += p.center * (volume > 0.0f ? p.volume / volume : 1.0f / list.size());
    glm::mat3 inertia(0.0f);
    for (const Part& p : list) {
      const float m = mass * (volume > 0.0f ? p.volume / volume : 1.0f / list.size());
      btVector3 local;
      p.shape->calculateLocalInertia(m, local);
      const glm::mat3 r = glm::mat3_cast(p.rotation);
      inertia += r * glm::mat3(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z()) * glm::transpose(r);
      const Vector3 d = p.center - com;
      inertia += m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    btVector3 diagonal(inertia[0][0], inertia[1][1], inertia[2][2]);
    if (list.empty()) diagonal = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a ball of 0.5 m

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(list.size()));
    for (const Part& p : list)
      compound->addChildShape(btTransform(ToBt(p.rotation), ToBt(p.center - com)), p.shape);

    if (rec.body && rec.body->isInWorld()) world.removeRigidBody(rec.body.get());
    if (!rec.body) {
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), diagonal);
      rec.body = std::make_unique<btRigidBody>(info);
      rec.body->setUserIndex(kBodyTag);
      rec.body->setUserPointer(&rec);
      rec.body->setSleepingThresholds(0.05f, 0.05f);
      rec.velocity = rec.rb->velocity;
      rec.angularVelocity = rec.rb->angularVelocity;
      rec.body->setLinearVelocity(ToBt(rec.velocity));
      rec.body->setAngularVelocity(ToBt(rec.angularVelocity));
      rec.drag = rec.rb->drag;
      rec.angularDrag = rec.rb->angularDrag;
      rec.body->setDamping(Damping(rec.drag), Damping(rec.angularDrag));
    } else {
      rec.body->setCollisionShape(compound.get());
      rec.body->setMassProps(mass, diagonal);
    }
    rec.compound = std::move(compound);
    rec.parts = std::move(shapes);
    rec.mass = mass;
    rec.com = com;
    rec.hasSolids = !list.empty();
    // Fast small bodies sweep so they do not pass through thin walls.
    if (rec.hasSolids && smallest > 0.0f) {
      rec.body->setCcdMotionThreshold(smallest);
      rec.body->setCcdSweptSphereRadius(0.8f * smallest);
    } else {
      rec.body->setCcdMotionThreshold(0.0f);
    }
    Place(rec);
    world.addRigidBody(rec.body.get());
    ApplyGravity(rec);
    rec.shapeDirty = false;
  }

  void ApplyForces(BodyRecord& rec, float dt) {
    if (rec.pending.empty()) return;
    btRigidBody& body = *rec.body;
    body.activate(true);
    for (const auto& f : rec.pending) {
      const btVector3 v = ToBt(f.value);
      if (f.torque) {
        switch (f.mode) {
          case ForceMode::Force:
            body.applyTorqueImpulse(v * dt);
            break;
          case ForceMode::Impulse:
            body.applyTorqueImpulse(v);
            break;
          case ForceMode::Acceleration:
            body.setAngularVelocity(body.getAngularVelocity() + v * dt);
            break;
          case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + v);
            break;
        }
        continue;
      }
      float scale = 1.0f;
      switch (f.mode) {
        case ForceMode::Force:
          scale = dt;
          break;
        case ForceMode::Impulse:
          scale = 1.0f;
          break;
        case ForceMode::Acceleration:
          scale = rec.mass * dt;
          break;
        case ForceMode::VelocityChange:
          scale = rec.mass;
          break;
      }
      if (f.atPoint)
        body.applyImpulse(v * scale, ToBt(f.point) - body.getCenterOfMassPosition());
      else
        body.applyCentralImpulse(v * scale);
    }
    rec.pending.clear();
  }

  void WriteBack() {
    for (auto& rec : bodies) {
      if (!rec->dynamic || !rec->body) continue;
      btRigidBody& body = *rec->body;
      Rigidbody& rb = *rec->rb;
      rec->velocity = rb.velocity = ToGlm(body.getLinearVelocity());
      rec->angularVelocity = rb.angularVelocity = ToGlm(body.getAngularVelocity());
      const btTransform& t = body.getWorldTransform();
      if (t == rec->placed) continue;
      rec->placed = t;
      const Quaternion q = Unit(ToGlm(t.getRotation()));
      Transform& transform = rb.transform();
      transform.SetPosition(ToGlm(t.getOrigin()) - q * rec->com);
      transform.SetRotation(q);
      const Pose written = PoseOf(transform);
      rec->position = written.position;
      rec->rotation = written.rotation;
      ParentFrame frames;
      for (ColliderEntry* e : rec->members) SyncEntry(*e, frames);
    }
  }

  // ------------------------------------------------------------------ callbacks

  PairState& StateOf(ColliderEntry& x, ColliderEntry& y) {
    ColliderEntry& a = x.id < y.id ? x : y;
    ColliderEntry& b = x.id < y.id ? y : x;
    const std::uint64_t key = (static_cast<std::uint64_t>(a.id) << 32) | b.id;
    auto [it, inserted] = pairs.try_emplace(key);
    PairState& s = it->second;
    const bool trigger = a.trigger || b.trigger;
    if (inserted || s.trigger != trigger) {  // a pair that changed kind starts over, quietly
      s = PairState{};
      s.a = &a;
      s.b = &b;
      s.trigger = trigger;
    }
    return s;
  }

  [[nodiscard]] EventSide SideOf(const ColliderEntry& e) const {
    EventSide side;
    side.collider = engine::Ref<Collider>(e.collider);
    side.id = e.id;
    if (e.body) {
      if (e.body->object != e.object) side.bodyObject = engine::Ref<GameObject>(e.body->object);
      side.velocity = e.body->body ? e.body->stepVelocity : e.body->rb->velocity;
    }
    return side;
  }

  [[nodiscard]] Event MakeEvent(EventKind kind, const ColliderEntry& a, const ColliderEntry& b,
                                std::optional<Vector3> point) const {
    return {kind, SideOf(a), SideOf(b), point ? *point : (a.center + b.center) * 0.5f};
  }

  void CollectEvents(std::vector<Event>& events) {
    const btBroadphasePairArray& found = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < found.size(); ++i) {
      const auto* o0 = static_cast<const btCollisionObject*>(found[i].m_pProxy0->m_clientObject);
      const auto* o1 = static_cast<const btCollisionObject*>(found[i].m_pProxy1->m_clientObject);
      if (o0->getUserIndex() != kProxyTag || o1->getUserIndex() != kProxyTag) continue;
      auto& e0 = *static_cast<ColliderEntry*>(o0->getUserPointer());
      auto& e1 = *static_cast<ColliderEntry*>(o1->getUserPointer());
      PairState& s = StateOf(e0, e1);
      s.seen = stepStamp;
      if (s.tested && s.versionA == s.a->version && s.versionB == s.b->version) continue;
      TouchResult result;
      world.contactPairTest(&s.a->proxy, &s.b->proxy, result);
      s.tested = true;
      s.versionA = s.a->version;
      s.versionB = s.b->version;
      s.touching = result.touching;
      s.point = result.touching ? ToGlm(result.point) : (s.a->center + s.b->center) * 0.5f;
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
      PairState& s = it->second;
      bool touching = s.seen == stepStamp && s.touching;
      if (s.suppressed) {
        if (!touching) s.suppressed = false;
        touching = false;
      }
      const bool now = touching || s.forced;
      if (now && !s.inside) {
        s.inside = true;
        events.push_back(
            MakeEvent(s.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, *s.a, *s.b, s.point));
      } else if (now && s.trigger) {
        events.push_back(MakeEvent(EventKind::TriggerStay, *s.a, *s.b, s.point));
      } else if (!now && s.inside) {
        s.inside = false;
        if (s.trigger) events.push_back(MakeEvent(EventKind::TriggerExit, *s.a, *s.b, s.point));
      }
      if (!s.inside && !s.forced && !s.suppressed && s.seen != stepStamp)
        it = pairs.erase(it);
      else
        ++it;
    }
  }

  [[nodiscard]] static bool InWorld(const EventSide& side) {
    const Collider* c = side.collider.Get();
    return c && c->slot.entry && c->slot.entry->id == side.id;
  }

  // Every component of the receiving objects hears it, disabled ones too (so a callback may enable
  // them). Stops for a side as soon as that side's collider has left the world; never calls a
  // component that is gone.
  static void DeliverTo(EventKind kind, const EventSide& self, const EventSide& other, const Vector3& point) {
    GameObject* receivers[2] = {nullptr, self.bodyObject.Get()};
    if (const Collider* c = self.collider.Get()) receivers[0] = &c->gameObject();
    for (GameObject* g : receivers) {
      if (!g || !g->IsAlive()) continue;
      std::vector<engine::Ref<engine::Component>> components;
      components.reserve(g->Components().size());
      for (const auto& c : g->Components())
        if (c->IsAlive() && c.get() != &g->transform()) components.emplace_back(c.get());
      for (const auto& ref : components) {
        if (!InWorld(self)) return;
        Collider* o = other.collider.Get();
        if (!o) return;
        engine::Component* c = ref.Get();
        if (!c) continue;
        switch (kind) {
          case EventKind::TriggerEnter:
            c->OnTriggerEnter(*o);
            break;
          case EventKind::TriggerStay:
            c->OnTriggerStay(*o);
            break;
          case EventKind::TriggerExit:
            c->OnTriggerExit(*o);
            break;
          case EventKind::CollisionEnter: {
            Collision collision{o, &o->gameObject(), other.velocity - self.velocity, point};
            c->OnCollisionEnter(collision);
            break;
          }
        }
      }
    }
  }

  static void Deliver(const Event& ev) {
    DeliverTo(ev.kind, ev.a, ev.b, ev.point);
    DeliverTo(ev.kind, ev.b, ev.a, ev.point);
  }

  // ------------------------------------------------------------------ step

  void Step(float dt) {
    Sync();
    if (!(dt > 0.0f)) return;  // paused: no simulation and no callbacks
    ++stepStamp;
    bool simulate = false;
    for (auto& rec : bodies) {
      if (rec->dynamic && rec->body) {
        ApplyForces(*rec, dt);
        rec->stepVelocity = ToGlm(rec->body->getLinearVelocity());
        simulate = simulate || rec->body->isActive();  // a world of sleeping bodies needs no step
      } else {
        rec->pending.clear();
      }
    }
    if (simulate) {
      const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep - 1e-3f)));
      const float h = dt / static_cast<float>(steps);
      for (int i = 0; i < steps; ++i) world.stepSimulation(h, 0);
      WriteBack();
    }
    world.computeOverlappingPairs();
    std::vector<Event> events;
    CollectEvents(events);
    for (const Event& ev : events) Deliver(ev);
  }

  // ------------------------------------------------------------------ queries

  std::vector<RayHitFound> CastRay(const engine::Ray& ray, float maxDistance, int layerMask,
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

  static RaycastHit ToHit(const RayHitFound& f) {
    return {f.entry->collider, f.hit.point, f.hit.normal, f.hit.distance};
  }

  PairFilter filter;
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<ColliderEntry>> entries;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::map<std::uint64_t, PairState> pairs;  // ordered by ids: callbacks go in entry order
  std::uint32_t nextId = 1;
  std::uint64_t nextVersion = 1;
  std::uint64_t stepStamp = 0;
};

// -------------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float deltaTime) {
  impl->Step(deltaTime);
}

void PhysicsWorld::SyncTransforms() {
  impl->Sync();
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.slot.world) return;
  auto made = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *made;
  e.collider = &collider;
  e.object = &collider.gameObject();
  e.transform = &collider.transform();
  e.id = impl->nextId++;
  e.index = impl->entries.size();
  e.proxy.setUserIndex(kProxyTag);
  e.proxy.setUserPointer(&e);
  impl->entries.push_back(std::move(made));
  collider.slot.world = this;
  collider.slot.entry = &e;
  ParentFrame frames;
  impl->SyncEntry(e, frames);  // shape and placement before it enters the broadphase
  e.body = impl->FindBody(collider);
  if (e.body) e.body->members.push_back(&e);
  impl->Refresh(e);
  if (!e.trigger && !e.dynamicBound)
    impl->WakeBodies(e.proxy.getBroadphaseHandle()->m_aabbMin, e.proxy.getBroadphaseHandle()->m_aabbMax);
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderEntry* e = collider.slot.entry;
  collider.slot.world = nullptr;
  collider.slot.entry = nullptr;
  if (!e) return;
  if (e->inWorld) {
    const btVector3 min = e->proxy.getBroadphaseHandle()->m_aabbMin;
    const btVector3 max = e->proxy.getBroadphaseHandle()->m_aabbMax;
    impl->world.removeCollisionObject(&e->proxy);
    e->inWorld = false;
    if (!e->trigger && !e->dynamicBound) impl->WakeBodies(min, max);
  }
  if (e->body) {
    std::erase(e->body->members, e);
    if (e->body->dynamic) e->body->shapeDirty = true;
  }
  std::erase_if(impl->pairs, [e](const auto& kv) { return kv.second.a == e || kv.second.b == e; });
  auto& entries = impl->entries;
  const std::size_t index = e->index;
  if (index + 1 != entries.size()) {
    std::swap(entries[index], entries.back());
    entries[index]->index = index;
  }
  entries.pop_back();
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.slot.world) return;
  auto made = std::make_unique<BodyRecord>();
  BodyRecord& rec = *made;
  rec.rb = &body;
  rec.object = &body.gameObject();
  rec.index = impl->bodies.size();
  impl->bodies.push_back(std::move(made));
  body.slot.world = this;
  body.slot.entry = &rec;
  const Transform& own = body.transform();
  for (auto& e : impl->entries)
    if (e->collider->transform().IsChildOf(own)) impl->SetBinding(*e, impl->FindBody(*e->collider));
}

void PhysicsWorld::Remove(Rigidbody& body) {
  BodyRecord* rec = body.slot.entry;
  body.slot.world = nullptr;
  body.slot.entry = nullptr;
  if (!rec) return;
  if (rec->body && rec->body->isInWorld()) impl->world.removeRigidBody(rec->body.get());
  const std::vector<ColliderEntry*> members = rec->members;
  for (ColliderEntry* e : members) impl->SetBinding(*e, impl->FindBody(*e->collider));
  impl->WakeAllBodies();
  auto& bodies = impl->bodies;
  const std::size_t index = rec->index;
  if (index + 1 != bodies.size()) {
    std::swap(bodies[index], bodies.back());
    bodies[index]->index = index;
  }
  bodies.pop_back();
}

void PhysicsWorld::QueueForce(Rigidbody& body, const engine::Vector3& value, const engine::Vector3* point,
                              ForceMode mode, bool torque) {
  BodyRecord* rec = body.slot.entry;
  if (!rec || body.isKinematic) return;
  detail::PendingForce f;
  f.value = value;
  f.atPoint = point != nullptr;
  if (point) f.point = *point;
  f.torque = torque;
  f.mode = mode;
  rec->pending.push_back(f);
}

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& collider) const {
  const ColliderEntry* e = collider.slot.entry;
  return e && e->body ? e->body->rb : nullptr;
}

engine::Vector3 PhysicsWorld::WorldCenterOfMass(const Rigidbody& body) const {
  const BodyRecord* rec = body.slot.entry;
  if (rec && rec->body) return ToGlm(rec->body->getCenterOfMassPosition());
  return body.transform().position();
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
  const BodyRecord* rec = body.slot.entry;
  return rec && rec->body && !rec->body->isActive();
}

void PhysicsWorld::ForceTriggerEnter(Collider& body, Collider& trigger) {
  impl->Sync();
  ColliderEntry* a = body.slot.entry;
  ColliderEntry* b = trigger.slot.entry;
  if (!a || !b || a == b) {
    engine::Log::Warning("ForceTriggerEnter: '" + body.gameObject().name + "' and '" +
                         trigger.gameObject().name +
                         "' must be two colliders in the physics world (enabled, on active objects).");
    return;
  }
  if (!a->trigger && !b->trigger) {
    engine::Log::Warning("ForceTriggerEnter: neither '" + body.gameObject().name + "' nor '" +
                         trigger.gameObject().name + "' is a trigger.");
    return;
  }
  PairState& s = impl->StateOf(*a, *b);
  s.forced = true;
  s.suppressed = false;
  if (s.inside) return;
  s.inside = true;
  Impl::Deliver(impl->MakeEvent(EventKind::TriggerEnter, *s.a, *s.b, std::nullopt));
}

void PhysicsWorld::ForceTriggerExit(Collider& body, Collider& trigger) {
  ColliderEntry* a = body.slot.entry;
  ColliderEntry* b = trigger.slot.entry;
  if (!a || !b || a == b) return;  // one of them already left, quietly
  const std::uint32_t lo = std::min(a->id, b->id);
  const std::uint32_t hi = std::max(a->id, b->id);
  auto it = impl->pairs.find((static_cast<std::uint64_t>(lo) << 32) | hi);
  if (it == impl->pairs.end()) return;
  PairState& s = it->second;
  s.forced = false;
  if (!s.inside) return;
  s.inside = false;
  s.suppressed = s.seen == impl->stepStamp && s.touching;
  Impl::Deliver(impl->MakeEvent(EventKind::TriggerExit, *s.a, *s.b, std::nullopt));
}

void PhysicsWorld::ForceCollisionEnter(Collider& a, Collider& b) {
  impl->Sync();
  ColliderEntry* ea = a.slot.entry;
  ColliderEntry* eb = b.slot.entry;
  if (!ea || !eb || ea == eb) {
    engine::Log::Warning("ForceCollisionEnter: '" + a.gameObject().name + "' and '" + b.gameObject().name +
                         "' must be two colliders in the physics world (enabled, on active objects).");
    return;
  }
  Impl::Deliver(impl->MakeEvent(EventKind::CollisionEnter, *ea, *eb, std::nullopt));
}

bool PhysicsWorld::Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           bool hitTriggers) {
  const auto found = impl->CastRay(ray, maxDistance, layerMask, hitTriggers);
  if (found.empty()) return false;
  hit = Impl::ToHit(found.front());
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const engine::Ray& ray, float maxDistance, int layerMask,
                                                 bool hitTriggers) {
  const auto found = impl->CastRay(ray, maxDistance, layerMask, hitTriggers);
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const auto& f : found) hits.push_back(Impl::ToHit(f));
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const engine::Vector3& center, float radius, int layerMask,
                                                   bool hitTriggers) {
  impl->Sync();
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  SphereCollector collector({layerMask, hitTriggers}, center, radius);
  impl->broadphase.aabbTest(ToBt(center - Vector3(radius)), ToBt(center + Vector3(radius)), collector);
  std::sort(collector.found.begin(), collector.found.end(),
            [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
  std::vector<Collider*> out;
  out.reserve(collector.found.size());
  for (const ColliderEntry* e : collector.found) out.push_back(e->collider);
  return out;
}

std::size_t PhysicsWorld::colliderCount() const noexcept {
  return impl->entries.size();
}

std::size_t PhysicsWorld::simulatedBodyCount() const noexcept {
  return static_cast<std::size_t>(std::count_if(impl->bodies.begin(), impl->bodies.end(),
                                                [](const auto& rec) { return rec->body != nullptr; }));
}

}  // namespace platform::physics
