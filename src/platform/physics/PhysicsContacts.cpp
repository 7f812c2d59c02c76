// The callbacks' side of the physics world: which pairs Bullet may report, the exact touch test of
// each collider pair the broadphase finds, and the delivery of the contact tracker's transitions to
// the objects' components.
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics {

using detail::BodyRecord;
using detail::ColliderEntry;
using detail::ContactEvent;
using detail::Event;
using detail::EventSide;
using detail::kBodyTag;
using detail::kProxyTag;
using detail::ToGlm;
using engine::GameObject;
using engine::Vector3;

namespace {

// Order matters here: shared ownership is ruled out before the trigger test, so a trigger never
// reports against a solid of its own object or body. A trigger pair then needs a body on either
// side, and a solid pair needs a dynamicBound side. Two solids that both have bodies but are not
// dynamicBound report nothing.
bool Reports(const ColliderEntry& a, const ColliderEntry& b) {
  if (a.object == b.object) return false;
  if (a.body && a.body == b.body) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamicBound || b.dynamicBound;
}

// Keeps the midpoint of the deepest contact. A distance of zero counts as touching and a positive
// one does not: distances 0.02, -0.01 and -0.03 leave touching set and the point of -0.03.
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

}  // namespace

namespace detail {

// Proxy pairs pass so that CollectEvents finds them in the pair cache. The other accepted pairs,
// body with body and body with proxy, are left to Bullet's own collision handling.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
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
  // If t0 is not a body, o1 is only presumed to be one, so both tags are checked before the user
  // pointers are cast.
  const btCollisionObject* bodyObject = t0 == kBodyTag ? o0 : o1;
  const btCollisionObject* proxyObject = t0 == kBodyTag ? o1 : o0;
  if (bodyObject->getUserIndex() != kBodyTag || proxyObject->getUserIndex() != kProxyTag) return false;
  const auto* b = static_cast<const BodyRecord*>(bodyObject->getUserPointer());
  const auto* e = static_cast<const ColliderEntry*>(proxyObject->getUserPointer());
  return b->hasSolids && !e->trigger && !e->dynamicBound;
}

// Stops Bullet's dispatch from working on proxy pairs; CollectEvents tests those itself, and only
// when a side has changed.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (a->getUserIndex() == kProxyTag && b->getUserIndex() == kProxyTag) return false;
  return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace detail

EventSide PhysicsWorld::Impl::SideOf(const ColliderEntry& e) const {
  EventSide side;
  side.collider = engine::Ref<Collider>(e.collider);
  side.id = e.id;
  if (e.body) {
    // Set only when the body sits on another object, otherwise DeliverTo would call the same
    // components twice.
    if (e.body->object != e.object) side.bodyObject = engine::Ref<GameObject>(e.body->object);
    side.velocity = e.body->body ? e.body->stepVelocity : e.body->rb->velocity;
  }
  return side;
}

Event PhysicsWorld::Impl::MakeEvent(ContactEvent kind, const ColliderEntry& a, const ColliderEntry& b,
                                    std::optional<Vector3> point) const {
  return {kind, SideOf(a), SideOf(b), point ? *point : (a.center + b.center) * 0.5f};
}

// Runs over the cached proxy pairs, refreshes each one's touch state in the tracker, then turns
// the tracker's transitions into events. Nothing is delivered here.
void PhysicsWorld::Impl::CollectEvents(std::vector<Event>& events) {
  const btBroadphasePairArray& found = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < found.size(); ++i) {
    const auto* o0 = static_cast<const btCollisionObject*>(found[i].m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(found[i].m_pProxy1->m_clientObject);
    if (o0->getUserIndex() != kProxyTag || o1->getUserIndex() != kProxyTag) continue;
    auto* e0 = static_cast<ColliderEntry*>(o0->getUserPointer());
    auto* e1 = static_cast<ColliderEntry*>(o1->getUserPointer());
    // The lower id goes first, so a pair keeps one key and its versions stay matched whichever way
    // round Bullet stores the proxies.
    ColliderEntry& a = e0->id < e1->id ? *e0 : *e1;
    ColliderEntry& b = e0->id < e1->id ? *e1 : *e0;
    auto& s = contacts.Overlapping(a.id, b.id, a.trigger || b.trigger);
    // The earlier result stands while neither side's version has changed. The overlap is still
    // passed to the tracker first, even when the exact test is skipped.
    if (s.tested && s.versionA == a.version && s.versionB == b.version) continue;
    TouchResult result;
    world.contactPairTest(&a.proxy, &b.proxy, result);
    s.tested = true;
    s.versionA = a.version;
    s.versionB = b.version;
    s.touching = result.touching;
    s.point = result.touching ? ToGlm(result.point) : (a.center + b.center) * 0.5f;
  }
  std::vector<detail::ContactTracker::Transition> transitions;
  contacts.FinishStep(transitions);
  events.reserve(transitions.size());
  for (const auto& t : transitions)
    events.push_back(MakeEvent(t.kind, *byId.at(t.a), *byId.at(t.b), t.point));
}

// The id must match as well: a collider that now has a different entry no longer counts as the
// side the event was made for.
bool PhysicsWorld::Impl::InWorld(const EventSide& side) {
  const Collider* c = side.collider.Get();
  return c && c->slot.entry && c->slot.entry->id == side.id;
}

void PhysicsWorld::Impl::DeliverTo(ContactEvent kind, const EventSide& self, const EventSide& other,
                                   const Vector3& point) {
  GameObject* receivers[2] = {nullptr, self.bodyObject.Get()};
  if (const Collider* c = self.collider.Get()) receivers[0] = &c->gameObject();
  for (GameObject* g : receivers) {
    if (!g || !g->IsAlive()) continue;
    // A callback may add or remove components, so the loop walks a copy of weakly checked
    // references instead of the live list.
    std::vector<engine::Ref<engine::Component>> components;
    components.reserve(g->Components().size());
    for (const auto& c : g->Components())
      if (c->IsAlive() && c.get() != &g->transform()) components.emplace_back(c.get());
    for (const auto& ref : components) {
      // Checked again before each call, because the previous callback may have removed either
      // collider. Returning also skips the second receiver. The other side only has to exist, not
      // still be in the world.
      if (!InWorld(self)) return;
      Collider* o = other.collider.Get();
      if (!o) return;
      engine::Component* c = ref.Get();
      if (!c) continue;
      switch (kind) {
        case ContactEvent::TriggerEnter:
          c->OnTriggerEnter(*o);
          break;
        case ContactEvent::TriggerStay:
          c->OnTriggerStay(*o);
          break;
        case ContactEvent::TriggerExit:
          c->OnTriggerExit(*o);
          break;
        case ContactEvent::CollisionEnter: {
          // Velocity of the other side as seen from self: self at (3, 0, 0) against a resting
          // collider gives (-3, 0, 0), and the mirrored call gives (3, 0, 0).
          Collision collision{o, &o->gameObject(), other.velocity - self.velocity, point};
          c->OnCollisionEnter(collision);
          break;
        }
      }
    }
  }
}

void PhysicsWorld::Impl::Deliver(const Event& ev) {
  DeliverTo(ev.kind, ev.a, ev.b, ev.point);
  DeliverTo(ev.kind, ev.b, ev.a, ev.point);
}

}  // namespace platform::physics
