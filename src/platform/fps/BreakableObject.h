#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Renderer.h"

namespace platform::fps {

// A prop that breaks when its hit points run out: it plays its break particles once.
class BreakableObject final : public engine::Component {
 public:
  float hitPoints = 20.0f;
  bool broken = false;
  engine::Ref<media::ParticleSystem> breakParticles;

  void ApplyDamage(float damage);
};

}  // namespace platform::fps
