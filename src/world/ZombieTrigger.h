#pragma once
#include "platform/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"

namespace gz {
namespace engine = platform::engine;

// The volume of an enemy pod: the pod opens while an enemy stands in it (at most every 8 s) and
// closes when one leaves (at most every 5 s).
class ZombieTrigger final : public engine::Component {
 public:
  static constexpr int kEnemyLayer = platform::layers::kCharacter;
  static constexpr float kOpenWait = 8.0f;
  static constexpr float kCloseWait = 5.0f;

  engine::Ref<platform::media::Animator> podAnimator;  // bool "state": open
  bool stay = true;
  bool exit = true;

  void OnTriggerStay(platform::physics::Collider& other) override;
  void OnTriggerExit(platform::physics::Collider& other) override;

  engine::Routine delaySpawn();
  engine::Routine delaySpawn1();
};

}  // namespace gz
