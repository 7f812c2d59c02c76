#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace gz {
namespace engine = platform::engine;

// A two-leaf sliding gate: the leaves slide apart along `direction` while something stands near
// it. A request that arrives while a movement runs is dropped.
class GateControl final : public engine::Component {
 public:
  static constexpr float kTriggerRadius = 2.0f;
  static constexpr float kTriggerHeight = 1.0f;

  bool addTrigger = true;
  engine::Ref<engine::Transform> leftDoor, rightDoor;
  float travelDistance = 2.7f;
  float time = 1.0f;
  engine::Vector3 direction{0.0f, 1.0f, 0.0f};  // in the gate's local space
  engine::Vector3 closedLeft{0.0f}, closedRight{0.0f}, openLeft{0.0f}, openRight{0.0f};
  bool open = false;
  bool inTransition = false;
  engine::Ref<platform::media::AudioClip> soundfxOpen, soundfxClose;

  void Start() override;

  void Open();
  void Close();

  engine::Routine _Open();
  engine::Routine _Close();

 private:
  engine::Routine Move(engine::Vector3 leftTarget, engine::Vector3 rightTarget,
                       engine::Ref<platform::media::AudioClip> sound, bool opened);
};

}  // namespace gz
