/*
 * Passes a body's forces and state queries on to the physics world it is registered with. OnEnable
 * registers it, which fills `slot`; the calls below test `slot.world` first, so outside a world
 * forces are dropped and queries fall back to plain answers.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Reflection.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {
namespace {}  // namespace

// Members not listed take their defaults, so velocities are zero and the slot is empty. A new
// setting must be added here or copies lose it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : engine::Component(other),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag) {}

void Rigidbody::AddForce(const engine::Vector3& force, ForceMode mode) {
  if (slot.world) slot.world->QueueForce(*this, force, nullptr, mode, false);
}

void Rigidbody::AddForceAtPosition(const engine::Vector3& force, const engine::Vector3& position,
                                   ForceMode mode) {
  if (slot.world) slot.world->QueueForce(*this, force, &position, mode, false);
}

void Rigidbody::AddTorque(const engine::Vector3& torque, ForceMode mode) {
  if (slot.world) slot.world->QueueForce(*this, torque, nullptr, mode, true);
}

engine::Vector3 Rigidbody::worldCenterOfMass() const {
  return slot.world ? slot.world->WorldCenterOfMass(*this) : transform().position();
}

bool Rigidbody::IsSleeping() const {
  return slot.world && slot.world->IsSleeping(*this);
}

void Rigidbody::OnEnable() {
  engine::Engine::Current().GetModule<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  if (slot.world) slot.world->Remove(*this);
}

void Rigidbody::OnDestroy() {
  if (slot.world) slot.world->Remove(*this);
}

// The world's record holds a raw pointer to this object, so it must go first. Remove clears the
// slot, which makes a repeat after OnDisable or OnDestroy do nothing.
Rigidbody::~Rigidbody() {
  if (slot.world) slot.world->Remove(*this);
}

namespace {
// Initialising this constant runs the registration during static initialisation.
const bool bound = engine::Bind<Rigidbody>("Rigidbody")
                       .Field("isKinematic", &Rigidbody::isKinematic)
                       .Field("useGravity", &Rigidbody::useGravity)
                       .Field("mass", &Rigidbody::mass)
                       .Field("drag", &Rigidbody::drag)
                       .Field("angularDrag", &Rigidbody::angularDrag);
}  // namespace

}  // namespace platform::physics
