/*
 * Derives crouching and a hop from the input bridge's buttons, then spends a pending health
 * pickup. The hop is integrated frame by frame until its height is back at zero, and a hop under
 * way goes on even without a bridge.
 */
#include "platform/fps/PlayerBody.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"

namespace platform::fps {

void PlayerBody::FollowInput() {
  if (const auto* input = GetComponent<InputBridge>()) {
    // As the bridge's held fields: a state set directly stays until its button is used.
    const bool crouch = input->GetButton(InputBridge::Button::Crouch);
    if (crouch != crouchHeld) crouched = crouch;
    crouchHeld = crouch;
    const bool jump = input->GetButton(InputBridge::Button::Jump);
    // Needs a fresh press on the ground, so holding the button through the landing starts no
    // second hop.
    if (jump && !jumpHeld && onGround && !prone && !jumping) {
      jumping = true;
      onGround = false;
      crouched = false;
      riseSpeed = kJumpSpeed;
    }
    jumpHeld = jump;
  }
  if (!jumping) return;
  const float dt = engine::Time::deltaTime();
  // Speed changes before height: a first frame of 0.1 seconds gives 3.019 metres a second and a
  // height of about 0.3.
  riseSpeed -= kGravity * dt;
  float height = jumpHeight + riseSpeed * dt;
  if (height <= 0.0f) {
    height = 0.0f;
    jumping = false;
    onGround = true;
    riseSpeed = 0.0f;
  }
  // Moves by the change in height alone, so the hop's moves add up to zero on landing.
  transform().Translate({0.0f, height - jumpHeight, 0.0f});
  jumpHeight = height;
}

void PlayerBody::Update() {
  FollowInput();
  if (!healthPickup) return;
  // Cleared before the check for life, so a pickup raised for a dead player is lost, not saved.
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
                       .Field("healthPickup", &PlayerBody::healthPickup)
                       .Field("jumpHeight", &PlayerBody::jumpHeight);
}  // namespace

}  // namespace platform::fps
