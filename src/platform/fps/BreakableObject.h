#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Renderer.h"

namespace platform::fps {

// A prop that breaks when its hit points run out: one burst of its break particles and its sound,
// once. An objective prop (tagged "Flesh") also acts by its name when it breaks, through the
// game's objectives:
//   "radar"  frees `zombieCount`'s body, completes the objective, swaps `laserOff` for `radarOn`;
//   "laser"  frees `zombieCount`'s body, clears the level, switches `laserOff` off;
//   "flag"   swaps `laserOff` for `radarOn`, stops `shootParticles`; completes on level 15 only;
//   "flag1"  the same, shows `zombieCount` and completes the objective;
//   "flag2"  switches `laserOff` and `shootParticles` off and clears the level.
// "radar" and "laser" are retagged "Terminals", so nothing counts them again.
class BreakableObject final : public engine::Component {
 public:
  static constexpr int kFlagLevel = 15;

  float hitPoints = 20.0f;
  bool broken = false;
  engine::Ref<media::ParticleSystem> breakParticles;

  // The objective prop's references.
  engine::Ref<engine::GameObject> shootParticles;
  engine::Ref<engine::GameObject> laserOff;
  engine::Ref<engine::GameObject> radarOn;
  engine::Ref<engine::GameObject> zombieCount;     // carries a physics body
  engine::Ref<engine::Component> dialogueControl;  // the game's LevelObjectives

  void ApplyDamage(float damage);

 private:
  void ActByName();
};

}  // namespace platform::fps
