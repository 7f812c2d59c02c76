#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collision.h"

namespace gz {

// A supply crate: the player bumping into it takes it and adds one to "Supplies".
class SuppliesPickUp final : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::media::AudioClip> pickUpSound;
  platform::engine::Ref<platform::media::AudioSource> mainAudio;

  void Awake() override;
  void OnCollisionEnter(platform::physics::Collision& collision) override;
};

}  // namespace gz
