#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"

namespace gz {

// Hit points of a practice target, shown by its animation: "Death" once they are gone, else "Idle".
class EnemyHealth final : public platform::engine::Component {
 public:
  float Health = 0.0f;
  platform::engine::Ref<platform::media::Animation> anim;

  void Awake() override;
  void Update() override;
  void GetDamage(int damage);
};

}  // namespace gz
