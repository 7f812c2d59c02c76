// The bodies' side of the physics world: colliders' placements pushed to Bullet, simulated bodies
// built from their solid colliders, forces, and the poses written back after a step.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics {

using detail::BodyRecord;
using detail::ClampMass;
using detail::ColliderEntry;
using detail::Damping;
using detail::kBodyTag;
using detail::MakeShape;
using detail::Pose;
using detail::PoseOf;
using detail::SmallestExtent;
using detail::ToBt;
using detail::ToGlm;
using detail::Unit;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

PhysicsWorld::Impl::Impl() {
  // Set before any object is added, so the filter has its say on each pair from the start.
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(kGravity));
  // Colliders that did not move keep their broadphase boxes; the world only refreshes bodies.
  world.setForceUpdateAllAabbs(false);
}

// Takes everything out of Bullet's world while the bodies, proxies and shapes still exist.
// Rigidbody and Collider components may outlive this world, so their slots are cleared, and the
// observed transforms are told to stop reporting here.
PhysicsWorld::Impl::~Impl() {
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
  for (auto& n : nodes) n->transform->Observe(nullptr, 0);
}

// The order matters. Bindings and the simulated state come first, because they decide which body
// each collider belongs to. Moved transforms then make their frames stale before any entry reads
// them. Entries go before bodies, since syncing an entry may set its body's shapeDirty, which
// SyncBody acts on in the same pass.
void PhysicsWorld::Impl::Sync() {
  RebindReparented();
  for (auto& rec : bodies) ApplySimulated(*rec);
  DrainMoved();
  if (seenLayerChanges != engine::LayerField::changeCount()) Relayer();
  for (auto& e : entries) {
    e->dirty = false;
    SyncEntry(*e);
  }
  for (auto& list : dirty) list.clear();
  dirtyLayers = 0;
  for (auto& rec : bodies)
    if (rec->dynamic) SyncBody(*rec);
}

void PhysicsWorld::Impl::Moved(Transform& t) {
  moved.push_back(&t);
}

void PhysicsWorld::Impl::Gone(Transform& t) {
  // Nulled rather than erased, so the positions of the other waiting transforms stay put;
  // DrainMoved skips the nulls.
  std::replace(moved.begin(), moved.end(), &t, static_cast<Transform*>(nullptr));
  const std::uint32_t slot = t.observedSlot();
  for (ColliderEntry* e : nodes[slot]->entries) e->node = nullptr;
  // The last node fills the gap and its transform learns the new slot: of five nodes, removing
  // slot 1 puts node 4 there. Entries' node pointers stay good because the nodes themselves do not
  // move in memory.
  if (slot + 1 != nodes.size()) {
    std::swap(nodes[slot], nodes.back());
    nodes[slot]->transform->Observe(this, slot);
  }
  nodes.pop_back();
}

detail::Node& PhysicsWorld::Impl::Observe(Transform& t) {
  // Stops at the first ancestor already observed, relying on the rule that an observed transform
  // has all its ancestors observed too. FrameOf needs that rule, as it indexes `nodes` by each
  // parent's slot.
  for (Transform* a = &t; a && a->observer() != this; a = a->parent()) {
    auto node = std::make_unique<detail::Node>();
    node->transform = a;
    a->Observe(this, static_cast<std::uint32_t>(nodes.size()));
    nodes.push_back(std::move(node));
  }
  return *nodes[t.observedSlot()];
}

void PhysicsWorld::Impl::DrainMoved() {
  // Invalidate may observe more transforms (a moved one put under a new parent), never report any.
  for (std::size_t i = 0; i < moved.size(); ++i)
    if (Transform* t = moved[i]) {
      t->TakeMoved();
      Invalidate(*t);
    }
  moved.clear();
}

// Every frame at t and below is stale, and every collider there dirty. A Transform the world does not
// observe carries no collider, and nor does anything below it.
void PhysicsWorld::Impl::Invalidate(Transform& t) {
  // A transform moved under a new parent may have unobserved ancestors; observing them here
  // restores the chain FrameOf climbs.
  if (Transform* parent = t.parent()) Observe(*parent);
  walk.clear();
  walk.push_back(&t);
  while (!walk.empty()) {
    Transform* at = walk.back();
    walk.pop_back();
    detail::Node& node = *nodes[at->observedSlot()];
    node.frame.current = false;
    for (ColliderEntry* e : node.entries) MarkDirty(*e);
    for (Transform* child : at->Children())
      if (child->observer() == this) walk.push_back(child);
  }
}

void PhysicsWorld::Impl::MarkDirty(ColliderEntry& e) {
  if (e.dirty) return;
  e.dirty = true;
  // The slot its leaf went to saves a read of the object; after a change of layers Relayer moves it.
  e.dirtySlot = e.leaf ? e.leafSlot : detail::LayerSlot(e.object->layer);
  dirty[e.dirtySlot].push_back(&e);
  if (e.dirtySlot < 32) dirtyLayers |= 1u << e.dirtySlot;
}

void PhysicsWorld::Impl::ForgetDirty(ColliderEntry& e) {
  if (!e.dirty) return;
  e.dirty = false;
  // The layer's bit in dirtyLayers stays set, since other colliders may still be in that list;
  // Sync resets the whole mask.
  std::erase(dirty[e.dirtySlot], &e);
}

// Files the collider's current broadphase box in the tree of its object's layer. The proxy must
// already be in the world, as the box is read through its broadphase handle. A leaf in another
// layer's tree is dropped first and inserted anew.
void PhysicsWorld::Impl::PlaceLeaf(ColliderEntry& e) {
  const int slot = detail::LayerSlot(e.object->layer);
  if (e.leaf && e.leafSlot != slot) DropLeaf(e);
  const btBroadphaseProxy& handle = *e.proxy.getBroadphaseHandle();
  btDbvtVolume box = btDbvtVolume::FromMM(handle.m_aabbMin, handle.m_aabbMax);
  if (!e.leaf) {
    e.leaf = layerTrees[slot].insert(box, &e);
    e.leafSlot = slot;
    return;
  }
  // A little slack, as Bullet's own tree keeps, so a walk in small steps seldom reinserts.
  constexpr btScalar kSlack = 0.05f;
  layerTrees[slot].update(e.leaf, box, kSlack);
}

void PhysicsWorld::Impl::DropLeaf(ColliderEntry& e) {
  if (!e.leaf) return;
  layerTrees[e.leafSlot].remove(e.leaf);
  e.leaf = nullptr;
}

void PhysicsWorld::Impl::Relayer() {
  seenLayerChanges = engine::LayerField::changeCount();
  for (auto& e : entries) {
    const int slot = detail::LayerSlot(e->object->layer);
    if (e->leaf && e->leafSlot != slot) PlaceLeaf(*e);  // first: MarkDirty goes by the leaf's slot
    if (e->dirty && e->dirtySlot != slot) {
      // MarkDirty returns at once for an entry already dirty, so it has to be forgotten before it
      // can go into the new layer's list.
      ForgetDirty(*e);
      MarkDirty(*e);
    }
  }
}

// Worked out again only when stale, and then from the parent's frame (equal to the product a full walk
// from the root gives); the stamp moves only when the result changed.
const detail::Frame& PhysicsWorld::Impl::FrameOf(const Transform& t) {
  detail::Frame& f = nodes[t.observedSlot()]->frame;
  if (f.current) return f;
  // The parent is brought up to date first, so its stamp can be compared below. A stale frame
  // whose inputs all turn out equal keeps its matrix and stamp, and the frames below it need no
  // new product either.
  const Transform* parent = t.parent();
  const detail::Frame* up = parent ? &FrameOf(*parent) : nullptr;
  const std::uint64_t parentStamp = up ? up->stamp : 0;
  const engine::Vector3& lp = t.localPosition;
  const engine::Quaternion& lr = t.localRotation;
  const engine::Vector3& ls = t.localScale;
  if (f.stamp == 0 || f.parent != parent || f.parentStamp != parentStamp || f.local.position != lp ||
      f.local.rotation != lr || f.local.scale != ls) {
    const engine::Matrix4 local = glm::translate(engine::Matrix4(1.0f), lp) * glm::mat4_cast(lr) *
                                  glm::scale(engine::Matrix4(1.0f), ls);
    f.matrix = up ? up->matrix * local : local;
    f.rotation = up ? up->rotation * lr : lr;
    f.scale = up ? up->scale * ls : ls;
    f.local = {lp, lr, ls};
    f.parent = parent;
    f.parentStamp = parentStamp;
    // Children compare this stamp with the one they last saw, so a fresh value makes them
    // recompute.
    f.stamp = nextVersion++;
  }
  f.current = true;
  return f;
}

void PhysicsWorld::Impl::SyncEntry(ColliderEntry& e) {
  Collider& c = *e.collider;
  const Transform& t = *e.transform;
  const Transform* parent = t.parent();
  const detail::Frame* up = parent ? &FrameOf(*parent) : nullptr;
  const std::uint64_t parentStamp = up ? up->stamp : 0;
  // Skips the work when nothing that decides placement or shape has changed. Calling ShapeAt again
  // with the last scale catches a size or radius written straight to the collider's fields, which
  // no transform reports.
  if (e.built && parent == e.seenParent && parentStamp == e.seenParentStamp &&
      t.localPosition == e.seenLocal.position && t.localRotation == e.seenLocal.rotation &&
      t.localScale == e.seenLocal.scale && c.center == e.seenColliderCenter &&
      c.ShapeAt(e.seenScale) == e.shapeDesc) {
    SyncFlags(e);  // placement and shape as last time
    return;
  }
  Pose p{t.localPosition, t.localRotation, t.localScale};
  if (up) {
    // The position goes through the parent's full matrix, while rotation and scale are simple
    // products up the chain. Parent scale 2 and local scale 3 give 6.
    p.position = Vector3(up->matrix * engine::Vector4(t.localPosition, 1.0f));
    p.rotation = up->rotation * t.localRotation;
    p.scale = up->scale * t.localScale;
  }
  e.seenLocal = {t.localPosition, t.localRotation, t.localScale};
  e.seenParent = parent;
  e.seenParentStamp = parentStamp;
  e.seenColliderCenter = c.center;
  e.seenScale = p.scale;
  const ColliderShape shape = c.ShapeAt(p.scale);
  // The offset is scaled, then rotated, then added: center x 1 on an unrotated object at x 10 with
  // scale 2 lands at x 12.
  const Vector3 center = p.position + p.rotation * (p.scale * c.center);
  const bool first = !e.built;
  const bool reshaped = first || !(shape == e.shapeDesc);
  const bool moved = first || center != e.center || p.rotation != e.rawRotation;
  if (reshaped || moved) {
    btVector3 oldMin(0, 0, 0), oldMax(0, 0, 0);
    // The old bounds are saved before the proxy changes, so that bodies sleeping against the place
    // it leaves can be woken as well.
    if (e.inWorld) {
      oldMin = e.proxy.getBroadphaseHandle()->m_aabbMin;
      oldMax = e.proxy.getBroadphaseHandle()->m_aabbMax;
    }
    if (reshaped) {
      auto fresh = MakeShape(shape);
      // The proxy must point at the new shape before the assignment below destroys the old one.
      e.proxy.setCollisionShape(fresh.get());
      e.shape = std::move(fresh);
      e.shapeDesc = shape;
      e.built = true;
      if (e.inWorld)
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(e.proxy.getBroadphaseHandle(), &dispatcher);
    }
    if (moved) {
      e.center = center;
      // The rotation is kept as read for the next comparison. Comparing with the normalised one
      // would make a rotation that is not of unit length look moved again and again.
      e.rawRotation = p.rotation;
      e.rotation = Unit(p.rotation);
      e.proxy.setWorldTransform(btTransform(ToBt(e.rotation), ToBt(center)));
    }
    e.version = nextVersion++;
    if (e.inWorld) {
      // The world does not refresh the boxes of unmoved colliders by itself, so this one is
      // updated here, before PlaceLeaf and the second WakeBodies read it.
      world.updateSingleAabb(&e.proxy);
      PlaceLeaf(e);
      if (!e.trigger && !e.dynamicBound) {
        WakeBodies(oldMin, oldMax);
        WakeBodies(e.proxy.getBroadphaseHandle()->m_aabbMin, e.proxy.getBroadphaseHandle()->m_aabbMax);
      }
    }
  }
  SyncFlags(e);
}

void PhysicsWorld::Impl::SyncFlags(ColliderEntry& e) {
  if (!e.inWorld) return;
  if (e.collider->isTrigger != e.trigger) Refresh(e);
  if (e.dynamicBound && !e.body->shapeDirty) {
    // Compares the collider's place in its body before and after. Moving the whole body leaves
    // that place unchanged and costs no rebuild; moving a child collider, or scaling the body,
    // does change it.
    const Vector3 oldCenter = e.bodyCenter;
    const Quaternion oldRotation = e.bodyRotation;
    const ColliderShape oldShape = e.bodyShape;
    PlaceInBody(e);
    if (oldCenter != e.bodyCenter || oldRotation != e.bodyRotation || !(oldShape == e.bodyShape))
      e.body->shapeDirty = true;
  }
}

// Where the collider sits in its body's frame (the body object's position and rotation).
void PhysicsWorld::Impl::PlaceInBody(ColliderEntry& e) const {
  const Collider& c = *e.collider;
  const Transform& bodyTransform = e.body->rb->transform();
  // The body's frame has position and rotation but no scale, so the scale is worked into the
  // parts. With body scale 2, a child at local x 1 with scale 3 sits at x 2 and takes its shape at
  // scale 6.
  const Vector3 bodyScale = PoseOf(bodyTransform).scale;
  const Pose chain = PoseOf(c.transform(), &bodyTransform);
  e.bodyCenter = bodyScale * (chain.position + chain.rotation * (chain.scale * c.center));
  e.bodyRotation = Unit(chain.rotation);
  e.bodyShape = c.ShapeAt(bodyScale * chain.scale);
}

// Puts the collider into the broadphase again with its current trigger flag and body, so Bullet
// re-filters its pairs. Callback state of its pairs is kept.
void PhysicsWorld::Impl::Refresh(ColliderEntry& e) {
  if (e.inWorld) world.removeCollisionObject(&e.proxy);
  e.trigger = e.collider->isTrigger;
  e.dynamicBound = e.body && e.body->dynamic;
  // The proxy is static even when its body is simulated; the body moves with its own compound
  // shape built in Rebuild.
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e.proxy.setCollisionFlags(flags);
  world.addCollisionObject(&e.proxy, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  e.proxy.forceActivationState(DISABLE_SIMULATION);
  e.inWorld = true;
  PlaceLeaf(e);
  // A changed trigger flag adds or removes a solid part, so the compound has to be built again.
  if (e.body && e.body->dynamic) e.body->shapeDirty = true;
}

void PhysicsWorld::Impl::WakeBodies(const btVector3& min, const btVector3& max) {
  for (auto& rec : bodies) {
    if (!rec->body || !rec->body->isInWorld() || rec->body->isActive()) continue;
    btVector3 bmin, bmax;
    rec->body->getAabb(bmin, bmax);
    if (TestAabbAgainstAabb2(min, max, bmin, bmax)) rec->body->activate(true);
  }
}

void PhysicsWorld::Impl::WakeAllBodies() {
  for (auto& rec : bodies)
    if (rec->body && rec->body->isInWorld()) rec->body->activate(true);
}

// Searches the collider's own object first and then its parents, so the nearest living Rigidbody
// registered with the world wins. A collider without one gets null.
BodyRecord* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& component : t->gameObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->IsAlive() && rb->slot.entry)
        return rb->slot.entry;
  return nullptr;
}

void PhysicsWorld::Impl::RebindReparented() {
  const std::uint64_t hierarchy = Transform::hierarchyChangeCount();
  // Finding a body walks parents and components for each collider, so it is repeated only after
  // the hierarchy has changed.
  if (hierarchy == boundHierarchy) return;
  boundHierarchy = hierarchy;
  for (auto& e : entries) SetBinding(*e, FindBody(*e->collider));
}

void PhysicsWorld::Impl::SetBinding(ColliderEntry& e, BodyRecord* b) {
  if (e.body == b) return;
  // The old body loses this collider's volume and must rebuild. The new body is marked through
  // Refresh, which reads e.body and therefore runs after the assignment.
  if (e.body) {
    std::erase(e.body->members, &e);
    if (e.body->dynamic) e.body->shapeDirty = true;
  }
  e.body = b;
  if (b) b->members.push_back(&e);
  if (e.inWorld) Refresh(e);
}

// Starts or stops simulating a body when its kinematic flag changed.
void PhysicsWorld::Impl::ApplySimulated(BodyRecord& rec) {
  const bool wantDynamic = !rec.rb->isKinematic;
  if (wantDynamic == rec.dynamic) return;
  rec.dynamic = wantDynamic;
  if (wantDynamic) {
    rec.shapeDirty = true;
  } else {
    // The body leaves the world first, then goes before the compound it points to, and the
    // compound before its child shapes. Forces still waiting are dropped with it.
    if (rec.body && rec.body->isInWorld()) world.removeRigidBody(rec.body.get());
    rec.body.reset();
    rec.compound.reset();
    rec.parts.clear();
    rec.pending.clear();
  }
  // Each member's dynamicBound is worked out in Refresh, so the proxies are put in again after
  // either change.
  for (ColliderEntry* e : rec.members) Refresh(*e);
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& rec) {
  Rigidbody& rb = *rec.rb;
  // The record holds the clamped mass, so the clamped value is compared. A raw mass of 0 would
  // otherwise differ from the stored 0.0001 at each sync and force a rebuild.
  if (ClampMass(rb.mass) != rec.mass) rec.shapeDirty = true;
  const Pose pose = PoseOf(rb.transform());
  // The record keeps the values last exchanged with Bullet. A difference here, or in the fields
  // below, was therefore written on the component's side and is pushed in; WriteBack updates both
  // sides, so the simulation's own results do not count as writes.
  const bool moved = pose.position != rec.position || pose.rotation != rec.rotation;
  rec.position = pose.position;
  rec.rotation = pose.rotation;
  // Rebuild ends by placing the body, so a move made at the same time needs no separate Place.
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

void PhysicsWorld::Impl::ApplyGravity(BodyRecord& rec) {
  rec.gravity = rec.rb->useGravity;
  btRigidBody& body = *rec.body;
  int flags = body.getFlags();
  if (rec.gravity)
    flags &= ~BT_DISABLE_WORLD_GRAVITY;
  else
    flags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(flags);
  // Rebuild calls this after addRigidBody, which gives a body the world's gravity unless the flag
  // is set; the explicit value settles it for both cases.
  body.setGravity(rec.gravity ? ToBt(kGravity) : btVector3(0, 0, 0));
  body.activate(true);
}

void PhysicsWorld::Impl::Place(BodyRecord& rec) {
  const Quaternion q = Unit(rec.rotation);
  // Bullet puts a body's origin at its centre of mass. An unrotated object at x 5 with com (0, 1,
  // 0) is placed at (5, 1, 0). WriteBack compares with `placed` to see whether the simulation
  // moved the body.
  rec.placed = btTransform(ToBt(q), ToBt(rec.position + q * rec.com));
  rec.body->setCenterOfMassTransform(rec.placed);
  rec.body->activate(true);
}

// (Re)builds the body's compound shape, mass properties and centre of mass from its solid colliders.
void PhysicsWorld::Impl::Rebuild(BodyRecord& rec) {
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
  // Weighted by volume, or evenly when the volumes add up to nothing. Volumes 3 and 1 at x 0 and x
  // 4 give x 1, and a mass of 8 is shared below as 6 and 2.
  for (const Part& p : list) com += p.center * (volume > 0.0f ? p.volume / volume : 1.0f / list.size());
  glm::mat3 inertia(0.0f);
  for (const Part& p : list) {
    const float m = mass * (volume > 0.0f ? p.volume / volume : 1.0f / list.size());
    btVector3 local;
    p.shape->calculateLocalInertia(m, local);
    const glm::mat3 r = glm::mat3_cast(p.rotation);
    // Turns the part's own inertia from its axes into the body's.
    inertia += r * glm::mat3(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z()) * glm::transpose(r);
    const Vector3 d = p.center - com;
    // The parallel-axis term for a part away from the centre of mass: 2 kg at 3 m along x adds 0
    // about x and 18 about y and z.
    inertia += m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
  }
  btVector3 diagonal(inertia[0][0], inertia[1][1], inertia[2][2]);
  // 2/5 of the mass times 0.5 squared gives the 0.1. A body without solid colliders still needs
  // inertia, or torques could not turn it.
  if (list.empty()) diagonal = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a ball of 0.5 m

  // Child positions are taken relative to com, which makes the compound's origin the centre of
  // mass that Place expects.
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(list.size()));
  for (const Part& p : list)
    compound->addChildShape(btTransform(ToBt(p.rotation), ToBt(p.center - com)), p.shape);

  // Shape and mass change only while the body is out of the world; adding it back below registers
  // it with its new bounds.
  if (rec.body && rec.body->isInWorld()) world.removeRigidBody(rec.body.get());
  if (!rec.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), diagonal);
    rec.body = std::make_unique<btRigidBody>(info);
    rec.body->setUserIndex(kBodyTag);
    rec.body->setUserPointer(&rec);
    rec.body->setSleepingThresholds(0.05f, 0.05f);
    // A new body starts with the component's velocities. Recording them also keeps SyncBody from
    // seeing them as fresh writes.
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
  // The body already uses the new compound, so the old one can go here, followed by the child
  // shapes it pointed to.
  rec.compound = std::move(compound);
  rec.parts = std::move(shapes);
  rec.mass = mass;
  rec.com = com;
  rec.hasSolids = !list.empty();
  // Fast small bodies sweep so they do not pass through thin walls.
  if (rec.hasSolids && smallest > 0.0f) {
    // With a smallest half extent of 0.1, the sweep starts once a step covers more than 0.1 and
    // uses a sphere of radius 0.08.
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

void PhysicsWorld::Impl::ApplyForces(BodyRecord& rec, float dt) {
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
          // Added straight to the velocity, so the body's inertia plays no part; the two impulse
          // cases above go through it.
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
        // An impulse is divided by the mass again, so multiplying here cancels it. Mass 2,
        // acceleration 5 and dt 0.02 give an impulse of 0.2 and a speed change of 0.1.
        scale = rec.mass * dt;
        break;
      case ForceMode::VelocityChange:
        scale = rec.mass;
        break;
    }
    // Bullet wants the point relative to the centre of mass; an impulse off that centre also turns
    // the body.
    if (f.atPoint)
      body.applyImpulse(v * scale, ToBt(f.point) - body.getCenterOfMassPosition());
    else
      body.applyCentralImpulse(v * scale);
  }
  rec.pending.clear();
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& rec : bodies) {
    if (!rec->dynamic || !rec->body) continue;
    btRigidBody& body = *rec->body;
    Rigidbody& rb = *rec->rb;
    rec->velocity = rb.velocity = ToGlm(body.getLinearVelocity());
    rec->angularVelocity = rb.angularVelocity = ToGlm(body.getAngularVelocity());
    const btTransform& t = body.getWorldTransform();
    // A body that stayed where it was, such as a sleeping one, leaves its Transform unwritten.
    if (t == rec->placed) continue;
    rec->placed = t;
    const Quaternion q = Unit(ToGlm(t.getRotation()));
    Transform& transform = rb.transform();
    // Undoes the offset added in Place, from the centre of mass back to the object's origin.
    transform.SetPosition(ToGlm(t.getOrigin()) - q * rec->com);
    transform.SetRotation(q);
    // Read back through the parents rather than taken from Bullet, because rounding on the way may
    // alter it slightly. SyncBody compares exactly and would take such a difference for a move by
    // hand.
    const Pose written = PoseOf(transform);
    rec->position = written.position;
    rec->rotation = written.rotation;
    // The writes above made frames stale; draining first lets SyncEntry move the members' proxies
    // from the new pose.
    DrainMoved();
    for (ColliderEntry* e : rec->members) SyncEntry(*e);
  }
}

}  // namespace platform::physics
