#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"

namespace platform::fps {

class WeaponBehavior;

// Places the weapon in hand: eases the gun back to its rest height after a switch, lowers it
// by the switch offset while a switch is under way, and keeps the reload flag the rig reads.
class SightsController final : public engine::Component {
 public:
  static constexpr float kSettleSpeed = 8.0f;  // per second, of the remaining distance

  bool reloading = false;
  float switchOffset = 0.0f;  // metres below the rest height
  engine::Ref<engine::Transform> gun;
  engine::Ref<engine::GameObject> gunObj;
  engine::Ref<WeaponBehavior> currentWeapon;
  engine::Ref<engine::Component> camAndWeapAnims;  // the level's animation offsets, if any
  engine::Ref<media::Animator> animator;
  float restHeight = 0.0f;  // local height of the weapon in hand at rest

  void LateUpdate() override;
};

}  // namespace platform::fps
