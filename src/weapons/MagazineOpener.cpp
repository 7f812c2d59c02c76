/*
 * Switches the animator's "state" bool from the trigger volume: true when a collider tagged Player
 * enters, false when one leaves. Other colliders are ignored, and without an animator nothing
 * happens.
 */
#include "weapons/MagazineOpener.h"

#include "platform/engine/Reflection.h"
#include "platform/physics/Collider.h"

namespace gz {
namespace {}  // namespace

void MagazineOpener::OnTriggerEnter(platform::physics::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (auto* animator = lootAnimations.Get()) animator->SetBool("state", true);
}

void MagazineOpener::OnTriggerExit(platform::physics::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (auto* animator = lootAnimations.Get()) animator->SetBool("state", false);
}

namespace {
const bool bound =
    engine::Bind<MagazineOpener>("MagazineOpener").Field("lootAnimations", &MagazineOpener::lootAnimations);
}  // namespace

}  // namespace gz
