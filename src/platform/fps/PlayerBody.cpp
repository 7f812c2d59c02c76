/*
 * Holds movement states that others set and acts on just one of them: Update turns a raised
 * healthPickup into hit points on the PlayerController. The fields are bound by name for
 * reflection.
 */
#include "platform/fps/PlayerBody.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "platform/fps/PlayerController.h"

namespace platform::fps {
namespace {
}  // namespace

void PlayerBody::Update() {
  if (!healthPickup) return;
  // Lowered before the player is looked up, so a pickup raised while the player is dead or missing
  // is lost. At 90 of 100 points it gives 100, not 115.
  healthPickup = false;
  // A health pickup restores a quarter of the usual maximum, never past the maximum.
  if (auto* player = GetComponent<PlayerController>(); player && player->IsAlive())
    player->hitPoints = std::min(player->hitPoints + kHealthPickupHeal, player->maximumHitPoints);
}

namespace {
const bool bound = engine::Bind<PlayerBody>("PlayerBody")
                       .Field("onGround", &PlayerBody::onGround)
                       .Field("sprinting", &PlayerBody::sprinting)
                       .Field("mayRun", &PlayerBody::mayRun)
                       .Field("crouched", &PlayerBody::crouched)
                       .Field("prone", &PlayerBody::prone)
                       .Field("holdingObject", &PlayerBody::holdingObject)
                       .Field("hideWeapon", &PlayerBody::hideWeapon)
                       .Field("forwardInput", &PlayerBody::forwardInput)
                       .Field("healthPickup", &PlayerBody::healthPickup);
}  // namespace

}  // namespace platform::fps
