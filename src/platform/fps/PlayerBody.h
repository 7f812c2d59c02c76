#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// The player's movement states, as the weapon rig reads them. Headless there is no walking
// simulation: the states are what the scene, a script or a test sets, except what the input
// bridge's "Crouch" (held) and "Jump" (pressed) buttons do: crouching while held, and a hop that
// leaves the ground and lands where it took off.
class PlayerBody final : public engine::Component {
 public:
  static constexpr int kWeaponHiddenBit = 1;  // bit 0 of hideWeapon
  static constexpr float kHealthPickupHeal = 25.0f;
  static constexpr float kJumpSpeed = 4.0f;  // metres a second up at take-off
  static constexpr float kGravity = 9.81f;

  bool onGround = true;
  bool sprinting = false;
  bool mayRun = false;  // sprint input held with room to run
  bool crouched = false;
  bool prone = false;
  bool holdingObject = false;
  int hideWeapon = 0;
  float forwardInput = 0.0f;  // -1 backwards … 1 forwards
  bool healthPickup = false;  // raised by health pickups, consumed next frame
  float jumpHeight = 0.0f;    // above the take-off point while a jump lasts

  void Update() override;

  [[nodiscard]] bool WeaponHidden() const noexcept { return (hideWeapon & kWeaponHiddenBit) != 0; }

 private:
  void FollowInput();
  bool jumping = false;
  float riseSpeed = 0.0f;
  bool jumpHeld = false;
  bool crouchHeld = false;
};

}  // namespace platform::fps
