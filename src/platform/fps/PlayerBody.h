#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// The player's movement states, as the weapon rig reads them. Headless there is no walking
// simulation: the states are what the scene, a script or a test sets.
class PlayerBody final : public engine::Component {
 public:
  static constexpr int kWeaponHiddenBit = 1;  // bit 0 of hideWeapon
  static constexpr float kHealthPickupHeal = 25.0f;

  bool onGround = true;
  bool sprinting = false;
  bool mayRun = false;  // sprint input held with room to run
  bool crouched = false;
  bool prone = false;
  bool holdingObject = false;
  int hideWeapon = 0;
  float forwardInput = 0.0f;  // -1 backwards … 1 forwards
  bool healthPickup = false;  // raised by health pickups, consumed next frame

  void Update() override;

  [[nodiscard]] bool WeaponHidden() const noexcept { return (hideWeapon & kWeaponHiddenBit) != 0; }
};

}  // namespace platform::fps
