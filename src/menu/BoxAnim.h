#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"

namespace gz {
namespace engine = platform::engine;

// An objective box: when the player arrives it plays its animation, then reveals the next box
// and a door and completes the objective, or the level when the box is named "final".
class BoxAnim final : public engine::Component {
 public:
  static constexpr float kAnimationTime = 2.0f;
  static constexpr std::string_view kFinalName = "final";

  engine::Ref<platform::media::Animator> boxAnim;
  engine::Ref<engine::GameObject> nextBomb;
  engine::Ref<engine::GameObject> door;
  engine::Ref<engine::Component> dialogue;  // the level's DialogueController

  void Start() override;
  void OnTriggerEnter(platform::physics::Collider& other) override;

  engine::Routine waitBox();
};

}  // namespace gz
