/*
 * Passes a hit on with its amount unchanged to the PlayerController found through this object's
 * parents; if there is none, the hit has no effect.
 */
#include "platform/fps/LeanColliderDamage.h"

#include "platform/engine/Reflection.h"
#include "platform/fps/PlayerController.h"

namespace platform::fps {

void LeanColliderDamage::ApplyDamage(float amount) {
  if (auto* player = gameObject().GetComponentInParent<PlayerController>()) player->ApplyDamage(amount);
}

namespace {
const bool bound = engine::Bind<LeanColliderDamage>("LeanColliderDamage")
                       .Operation("ApplyDamage", &LeanColliderDamage::ApplyDamage);
}  // namespace

}  // namespace platform::fps
