#pragma once
// Private to the physics world's .cpp files: the Bullet side of PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeQueries.h"

namespace platform::physics {

class Collider;
class Rigidbody;

namespace detail {

// ------------------------------------------------------------------ Bullet conversions

// What a Bullet object stands for (its user index).
constexpr int kProxyTag = 1;  // a collider, as placed by its Transform or its body
constexpr int kBodyTag = 2;   // a simulated body (compound of its solid colliders)

inline btVector3 ToBt(const engine::Vector3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const engine::Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline engine::Vector3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline engine::Quaternion ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

engine::Quaternion Unit(const engine::Quaternion& q);

struct Pose {
  engine::Vector3 position{0.0f};
  engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 scale{1.0f};
};

// Placement of t in the frame of `stop` (an ancestor, before its own scale; null: the world). Points go
// through each parent's full placement, so the position equals Transform::position(); rotation and
// scale compose as Transform::rotation() and lossyScale() do.
Pose PoseOf(const engine::Transform& t, const engine::Transform* stop = nullptr);

// World frame of a Transform, as Transform::localToWorldMatrix(), rotation() and lossyScale() give it.
struct Frame {
  engine::Matrix4 matrix{1.0f};
  engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 scale{1.0f};
  std::uint64_t stamp = 0;  // changes whenever the frame does
  // What it was worked out from.
  Pose local;
  const engine::Transform* parent = nullptr;
  std::uint64_t parentStamp = 0;
  bool current = false;  // false from a change of this Transform or an ancestor until worked out again
};

struct ColliderEntry;

// A Transform the world observes: one that carries colliders or is an ancestor of one.
struct Node {
  engine::Transform* transform = nullptr;
  Frame frame;
  std::vector<ColliderEntry*> entries;  // the colliders on this very Transform
};

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s);
float SmallestExtent(const ColliderShape& s);
// Unity-style drag per second as Bullet's damping fraction: (1 - d)^t = e^(-drag t).
float Damping(float drag);
float ClampMass(float mass);
bool InLayers(int layer, int layerMask);

// ------------------------------------------------------------------ world records

struct BodyRecord;

// Queries keep a tree of bounds per layer, so a ray whose mask leaves a layer out never walks its
// colliders; layers outside 0-31 (which no query sees) share the last slot.
constexpr int kLayerSlots = 33;
inline int LayerSlot(int layer) {
  return layer >= 0 && layer < 32 ? layer : 32;
}

struct ColliderEntry {
  bool dirty = false;          // in the world's list (of its layer) of entries a query must sync first
  int dirtySlot = 0;           // which list
  btDbvtNode* leaf = nullptr;  // in the query tree of leafSlot, while in the broadphase
  int leafSlot = 0;
  Node* node = nullptr;  // of its Transform
  // What the last sync read, so an unchanged collider costs a comparison (set when `built`).
  Pose seenLocal;
  const engine::Transform* seenParent = nullptr;
  std::uint64_t seenParentStamp = 0;
  engine::Vector3 seenColliderCenter{0.0f};
  engine::Vector3 seenScale{1.0f};
  Collider* collider = nullptr;
  engine::GameObject* object = nullptr;
  const engine::Transform* transform = nullptr;
  std::uint32_t id = 0;  // order of entry into the world; a collider that comes back gets a new one
  std::size_t index = 0;
  std::unique_ptr<btCollisionShape> shape;
  ColliderShape shapeDesc;
  bool built = false;
  engine::Vector3 center{0.0f};
  engine::Quaternion rawRotation{1.0f, 0.0f, 0.0f, 0.0f};  // as read, to tell a change
  engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint64_t version = 0;  // changes with the placement or the shape
  BodyRecord* body = nullptr;
  // As inserted in the broadphase.
  bool inWorld = false;
  bool trigger = false;
  bool dynamicBound = false;
  // Placement in the frame of a simulated body.
  engine::Vector3 bodyCenter{0.0f};
  engine::Quaternion bodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
  ColliderShape bodyShape;
  btCollisionObject proxy;  // last: the fields a sync reads stay together
};

struct PendingForce {
  engine::Vector3 value{0.0f};
  engine::Vector3 point{0.0f};
  bool atPoint = false;
  bool torque = false;
  ForceMode mode = ForceMode::Force;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  engine::GameObject* object = nullptr;
  std::size_t index = 0;
  std::vector<ColliderEntry*> members;  // colliders that move with this body
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::unique_ptr<btRigidBody> body;  // while simulated
  bool dynamic = false;
  bool hasSolids = false;
  bool shapeDirty = true;
  engine::Vector3 com{0.0f};  // centre of mass in the object's frame
  engine::Vector3 position{0.0f};
  engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  btTransform placed = btTransform::getIdentity();  // the Bullet pose last pushed or written back
  engine::Vector3 velocity{0.0f};
  engine::Vector3 angularVelocity{0.0f};
  float mass = 0.0f;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  bool gravity = true;
  std::vector<PendingForce> pending;
  engine::Vector3 stepVelocity{0.0f};  // just before the step, for collision reports
};

// ------------------------------------------------------------------ contacts

// Which broadphase pairs exist at all. Collider pairs feed the callbacks (a Rigidbody on one side; a
// solid contact needs a simulated one); a body collides with the other bodies and with the solid
// colliders that do not move with a body.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Collider pairs are only tested by the world's own pass for callbacks; Bullet never builds
// contacts for them.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

struct EventSide {
  engine::Ref<Collider> collider;
  std::uint32_t id = 0;
  engine::Ref<engine::GameObject> bodyObject;  // the Rigidbody's object, when it is not the collider's
  engine::Vector3 velocity{0.0f};
};

struct Event {
  ContactEvent kind;
  EventSide a;
  EventSide b;
  engine::Vector3 point;
};

// ------------------------------------------------------------------ queries

struct RayHitFound {
  const ColliderEntry* entry;
  ShapeRayHit hit;
};

}  // namespace detail

struct PhysicsWorld::Impl final : engine::TransformObserver {
  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Bodies and placement (PhysicsBodies.cpp). Sync checks every collider (the fields of colliders
  // carry no record of their changes); queries sync by the record of what moved (SyncForQuery).
  void Sync();
  // The record: the transforms the world observes report their changes; DrainMoved turns them into
  // dirty entries (those on the moved transforms and below) and stale frames.
  void Moved(engine::Transform& t) override;
  void Gone(engine::Transform& t) override;
  detail::Node& Observe(engine::Transform& t);  // t and its ancestors
  void DrainMoved();
  void Invalidate(engine::Transform& t);
  void MarkDirty(detail::ColliderEntry& e);
  void ForgetDirty(detail::ColliderEntry& e);
  // The entry's bounds in the query tree of its layer, as the broadphase has them now; out of it.
  void PlaceLeaf(detail::ColliderEntry& e);
  void DropLeaf(detail::ColliderEntry& e);
  // After some object's layer changed: every entry's dirty list and query tree by its layer now.
  void Relayer();
  const detail::Frame& FrameOf(const engine::Transform& t);
  void SyncEntry(detail::ColliderEntry& e);
  void SyncFlags(detail::ColliderEntry& e);  // the trigger flag and the place in a simulated body
  void PlaceInBody(detail::ColliderEntry& e) const;
  void Refresh(detail::ColliderEntry& e);
  void WakeBodies(const btVector3& min, const btVector3& max);
  void WakeAllBodies();
  [[nodiscard]] detail::BodyRecord* FindBody(const Collider& c) const;
  void SetBinding(detail::ColliderEntry& e, detail::BodyRecord* b);
  // A collider moved under another body (or out from under one) moves with that body from now on.
  void RebindReparented();
  void ApplySimulated(detail::BodyRecord& rec);
  void SyncBody(detail::BodyRecord& rec);
  void ApplyGravity(detail::BodyRecord& rec);
  void Place(detail::BodyRecord& rec);
  void Rebuild(detail::BodyRecord& rec);
  void ApplyForces(detail::BodyRecord& rec, float dt);
  void WriteBack();

  // Callbacks (PhysicsContacts.cpp).
  [[nodiscard]] detail::EventSide SideOf(const detail::ColliderEntry& e) const;
  [[nodiscard]] detail::Event MakeEvent(detail::ContactEvent kind, const detail::ColliderEntry& a,
                                        const detail::ColliderEntry& b,
                                        std::optional<engine::Vector3> point) const;
  void CollectEvents(std::vector<detail::Event>& events);
  // Every component of the receiving objects hears it, disabled ones too (so a callback may enable
  // them). Stops for a side as soon as that side's collider has left the world; never calls a
  // component that is gone.
  static void Deliver(const detail::Event& ev);
  static void DeliverTo(detail::ContactEvent kind, const detail::EventSide& self,
                        const detail::EventSide& other, const engine::Vector3& point);
  [[nodiscard]] static bool InWorld(const detail::EventSide& side);

  // Queries (PhysicsQueries.cpp). Each first syncs the dirty colliders in the layers it can see (the
  // others stay dirty for a later query or step), and rebuilds the fixed tree after a bulk of
  // additions.
  void SyncForQuery(int layerMask);
  // The nearest hit, ties to the lower id, walking Bullet's trees front to back. With `through`, the
  // colliders at that Transform or below never count as the nearest: their hits nearer than it go to
  // `passed`, in no order.
  [[nodiscard]] std::optional<detail::RayHitFound> ClosestRay(
      const engine::Ray& ray, float maxDistance, int layerMask, bool hitTriggers,
      const engine::Transform* through = nullptr, std::vector<detail::RayHitFound>* passed = nullptr);
  // Bullet moves colliders that stay put into its tree of fixed bounds one insert at a time, which
  // leaves that tree poor for rays after a level's worth of them; this rebuilds it top-down when it
  // has grown or shrunk by a good part since the last rebuild (checked at each step and at the first
  // query after colliders were added).
  void BalanceStaticTree();
  // Every hit, nearest first, ties in id order.
  [[nodiscard]] std::vector<detail::RayHitFound> CastRay(const engine::Ray& ray, float maxDistance,
                                                         int layerMask, bool hitTriggers);
  // CastRay's hits up to and including the first not at `owner` or below.
  [[nodiscard]] std::vector<detail::RayHitFound> CastRayFrom(const engine::Transform& owner,
                                                             const engine::Ray& ray, float maxDistance,
                                                             int layerMask, bool hitTriggers);
  [[nodiscard]] std::vector<Collider*> Overlap(const engine::Vector3& center, float radius, int layerMask,
                                               bool hitTriggers);

  void Step(float dt);

  detail::PairFilter filter;
  btDefaultCollisionConfiguration configuration;
  detail::Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<detail::ColliderEntry>> entries;
  std::unordered_map<std::uint32_t, detail::ColliderEntry*> byId;
  std::vector<std::unique_ptr<detail::BodyRecord>> bodies;
  detail::ContactTracker contacts;
  std::uint32_t nextId = 1;
  std::uint64_t nextVersion = 1;
  std::uint64_t boundHierarchy = engine::Transform::hierarchyChangeCount();
  std::vector<std::unique_ptr<detail::Node>> nodes;  // by the Transform's observed slot
  std::vector<engine::Transform*> moved;             // reported since the last drain (null: gone)
  std::vector<detail::ColliderEntry*> dirty[detail::kLayerSlots];  // by layer slot
  std::uint32_t dirtyLayers = 0;                                   // bit of each non-empty list, 0-31
  std::vector<detail::ColliderEntry*> syncing;                     // reused by SyncForQuery
  btDbvt layerTrees[detail::kLayerSlots];
  int balancedLayerLeaves[detail::kLayerSlots] = {};
  std::uint64_t seenLayerChanges = engine::LayerField::changeCount();
  std::vector<engine::Transform*> walk;  // reused by Invalidate
  struct RayNode {
    const btDbvtNode* node;
    float enter;
  };
  std::vector<RayNode> rayStack;   // reused by every closest-hit query
  int balancedLeaves[2] = {0, 0};  // leaves of each broadphase set at its last rebuild
  bool added = false;              // colliders entered since the fixed tree was last checked
};

}  // namespace platform::physics
