/*
 * Ties Collider and Rigidbody components to Bullet objects, advances the simulation and answers
 * ray and overlap queries. Add makes a heap record and stores its address in the component's slot;
 * Remove clears the slot, unhooks the record from the structures that point to it, then frees it.
 * Forces queued between steps wait in the body's record until Step applies them, simulates, writes
 * poses back and delivers callbacks.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics {

using detail::BodyRecord;
using detail::ColliderEntry;
using detail::ContactEvent;
using detail::Event;
using detail::ToGlm;
using engine::Transform;

namespace {

constexpr float kMaxSubstep = 1.0f / 60.0f;

RaycastHit ToHit(const detail::RayHitFound& f) {
  return {f.entry->collider, f.hit.point, f.hit.normal, f.hit.distance};
}

}  // namespace

void PhysicsWorld::Impl::Step(float dt) {
  Sync();
  // The negated test also stops a NaN dt. Sync has already run, so moved transforms reach the
  // world even while paused.
  if (!(dt > 0.0f)) return;  // paused: no simulation and no callbacks
  contacts.BeginStep();
  bool simulate = false;
  for (auto& rec : bodies) {
    if (rec->dynamic && rec->body) {
      ApplyForces(*rec, dt);
      // Read after the queued forces are applied and before the solver changes it, so collision
      // reports carry the speed of approach.
      rec->stepVelocity = ToGlm(rec->body->getLinearVelocity());
      simulate = simulate || rec->body->isActive();  // a world of sleeping bodies needs no step
    } else {
      // Forces queued for a body that is not dynamic are dropped; kept, they would all fire once
      // it became dynamic.
      rec->pending.clear();
    }
  }
  if (simulate) {
    // The small subtraction absorbs rounding, so a dt of 1/60 s gives ceil(0.999) = 1 slice, not
    // 2. A dt of 0.02 gives ceil(1.199) = 2 slices of 0.01 s, and a tiny dt whose ceil is 0 still
    // gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep - 1e-3f)));
    const float h = dt / static_cast<float>(steps);
    // With 0 as the substep limit, Bullet advances by exactly h, without its own fixed-step
    // accumulator or interpolation.
    for (int i = 0; i < steps; ++i) world.stepSimulation(h, 0);
    WriteBack();
  }
  world.computeOverlappingPairs();
  BalanceStaticTree();
  // The events are all gathered before the first callback runs, since a callback may add or remove
  // colliders.
  std::vector<Event> events;
  CollectEvents(events);
  for (const Event& ev : events) Deliver(ev);
}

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
  // Allocated on its own so that the raw pointers to it in the slot, byId, the proxy and the node
  // stay valid when the entries vector grows or reorders.
  auto made = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *made;
  e.collider = &collider;
  e.object = &collider.gameObject();
  e.transform = &collider.transform();
  e.id = impl->nextId++;
  impl->byId.emplace(e.id, &e);
  e.index = impl->entries.size();
  e.proxy.setUserIndex(detail::kProxyTag);
  e.proxy.setUserPointer(&e);
  impl->entries.push_back(std::move(made));
  collider.slot.world = this;
  collider.slot.entry = &e;
  detail::Node& node = impl->Observe(collider.transform());
  node.entries.push_back(&e);
  e.node = &node;
  impl->DrainMoved();
  impl->SyncEntry(e);  // shape and placement before it enters the broadphase
  impl->MarkDirty(e);  // its fields may still be set before the first query
  impl->added = true;
  e.body = impl->FindBody(collider);
  if (e.body) e.body->members.push_back(&e);
  impl->Refresh(e);
  // The broadphase handle exists only once the proxy is in the world, so Refresh must come first.
  // Sleeping bodies near a new fixed solid are woken to react to it.
  if (!e.trigger && !e.dynamicBound)
    impl->WakeBodies(e.proxy.getBroadphaseHandle()->m_aabbMin, e.proxy.getBroadphaseHandle()->m_aabbMax);
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderEntry* e = collider.slot.entry;
  collider.slot.world = nullptr;
  collider.slot.entry = nullptr;
  if (!e) return;
  if (e->inWorld) {
    // Copied by value because removeCollisionObject frees the handle they come from. The wake
    // follows the removal, so bodies that rested on this collider find it gone.
    const btVector3 min = e->proxy.getBroadphaseHandle()->m_aabbMin;
    const btVector3 max = e->proxy.getBroadphaseHandle()->m_aabbMax;
    impl->world.removeCollisionObject(&e->proxy);
    e->inWorld = false;
    impl->DropLeaf(*e);
    if (!e->trigger && !e->dynamicBound) impl->WakeBodies(min, max);
  }
  if (e->body) {
    std::erase(e->body->members, e);
    if (e->body->dynamic) e->body->shapeDirty = true;
  }
  if (e->node) std::erase(e->node->entries, e);
  impl->ForgetDirty(*e);
  impl->contacts.Forget(e->id);
  impl->byId.erase(e->id);
  auto& entries = impl->entries;
  const std::size_t index = e->index;
  // Swapping with the last entry avoids shifting the rest: with 5 entries and index 1, entry 4
  // moves to place 1, takes index 1, and the tail is popped. The vector is therefore not kept in
  // id order.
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
  // Colliders already below this Transform may now belong to the new body. The slot is filled
  // before this loop so that FindBody can take the body into account.
  for (auto& e : impl->entries)
    if (e->collider->transform().IsChildOf(own)) impl->SetBinding(*e, impl->FindBody(*e->collider));
}

void PhysicsWorld::Remove(Rigidbody& body) {
  BodyRecord* rec = body.slot.entry;
  body.slot.world = nullptr;
  body.slot.entry = nullptr;
  if (!rec) return;
  if (rec->body && rec->body->isInWorld()) impl->world.removeRigidBody(rec->body.get());
  // A copy, because SetBinding may edit rec->members during the loop. Each collider is bound again
  // to what FindBody now returns, so that none keeps a pointer to the record freed below.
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
  // A reparented collider may still be bound to its old body, so bindings are brought up to date
  // before the lookup.
  impl->RebindReparented();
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
  // Ordered by id so that both argument orders name the same pair: ids 7 and 3 give lo = 3 and hi
  // = 7 either way.
  ColliderEntry& lo = a->id < b->id ? *a : *b;
  ColliderEntry& hi = a->id < b->id ? *b : *a;
  if (impl->contacts.ForceEnter(lo.id, hi.id, lo.trigger || hi.trigger))
    Impl::Deliver(impl->MakeEvent(ContactEvent::TriggerEnter, lo, hi, std::nullopt));
}

// Does no Sync and no trigger test: the tracker decides, and no event goes out unless ForceExit
// returns true.
void PhysicsWorld::ForceTriggerExit(Collider& body, Collider& trigger) {
  ColliderEntry* a = body.slot.entry;
  ColliderEntry* b = trigger.slot.entry;
  if (!a || !b || a == b) return;  // one of them already left, quietly
  ColliderEntry& lo = a->id < b->id ? *a : *b;
  ColliderEntry& hi = a->id < b->id ? *b : *a;
  if (impl->contacts.ForceExit(lo.id, hi.id))
    Impl::Deliver(impl->MakeEvent(ContactEvent::TriggerExit, lo, hi, std::nullopt));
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
  // The contact tracker is not consulted, so each call delivers again, even for a pair already
  // touching.
  Impl::Deliver(impl->MakeEvent(ContactEvent::CollisionEnter, *ea, *eb, std::nullopt));
}

// On a miss, `hit` keeps whatever the caller had in it.
bool PhysicsWorld::Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           bool hitTriggers) {
  const auto found = impl->ClosestRay(ray, maxDistance, layerMask, hitTriggers);
  if (!found) return false;
  hit = ToHit(*found);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const engine::Ray& ray, float maxDistance, int layerMask,
                                                 bool hitTriggers) {
  const auto found = impl->CastRay(ray, maxDistance, layerMask, hitTriggers);
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const auto& f : found) hits.push_back(ToHit(f));
  return hits;
}

// The owner's own hits stay in the result, and the first foreign one ends it. With owner hits at
// distances 1 and 2 and others at 5 and 8, the result is 1, 2, 5.
std::vector<RaycastHit> PhysicsWorld::RaycastFrom(const Transform& owner, const engine::Ray& ray,
                                                  float maxDistance, int layerMask, bool hitTriggers) {
  const auto found = impl->CastRayFrom(owner, ray, maxDistance, layerMask, hitTriggers);
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const auto& f : found) hits.push_back(ToHit(f));
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const engine::Vector3& center, float radius, int layerMask,
                                                   bool hitTriggers) {
  return impl->Overlap(center, radius, layerMask, hitTriggers);
}

std::size_t PhysicsWorld::colliderCount() const noexcept {
  return impl->entries.size();
}

std::size_t PhysicsWorld::simulatedBodyCount() const noexcept {
  return static_cast<std::size_t>(std::count_if(impl->bodies.begin(), impl->bodies.end(),
                                                [](const auto& rec) { return rec->body != nullptr; }));
}

}  // namespace platform::physics
