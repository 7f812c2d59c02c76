#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// The main camera's follow and view state. The weapon rig points it at the weapon in hand and
// zeroes the angles its switch animations add.
class CameraController final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> gunObj;    // the weapon in hand
  engine::Ref<engine::Component> weaponRig;  // a WeaponRig, told of view toggles
  bool rotating = false;                     // the camera is being turned by a swipe
  bool thirdPerson = false;
  engine::Vector3 animatedAngles{0.0f};  // degrees added by weapon animations
  engine::Vector3 thirdPersonOffset{0.0f, 0.6f, -2.5f};

  // The toggle button of the player's input bridge switches the view as it goes down.
  void Update() override;
  // Switches between first- and third-person view and tells the rig.
  void ToggleView();

 private:
  engine::Vector3 firstPersonPosition{0.0f};
  bool toggleWasHeld = false;
};

}  // namespace platform::fps
