#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"

namespace gz {
namespace engine = platform::engine;

// A supply crate's volume: open while the player stands in it.
class MagazineOpener final : public engine::Component {
 public:
  engine::Ref<platform::media::Animator> lootAnimations;

  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnTriggerExit(platform::physics::Collider& other) override;
};

}  // namespace gz
