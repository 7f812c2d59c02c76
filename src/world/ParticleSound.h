#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"

namespace gz {

// Plays a sound in every frame in which its emitter gives birth to particles.
class ParticleSound final : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::media::AudioClip> OnBirthSound;
  platform::engine::Ref<platform::media::ParticleSystem> emitter;
  int particleNum = 0;  // live particles seen last frame

  void Update() override;
};

}  // namespace gz
