#pragma once
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "story/DialogueController.h"

namespace gz {

// An objective fuel can: the player walking in takes it half a second later and completes the
// level's current objective.
class FuelPick final : public platform::engine::Component {
 public:
  static constexpr float kPickDelay = 0.5f;

  // Fuel cans taken in the whole run.
  static inline thread_local platform::engine::RunStatic<int> pickBomb{0};

  platform::engine::Ref<DialogueController> dialogue;

  void OnTriggerEnter(platform::physics::Collider& other) override;
  platform::engine::Routine waitPick();
};

}  // namespace gz
