#pragma once
#include "platform/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/media/Renderer.h"

namespace platform::fps {

// A thrown grenade: lit when it starts, it explodes after its fuse and damages every enemy
// within its radius once, however many of the enemy's hit locations the blast touches.
class Grenade final : public engine::Component {
 public:
  static constexpr float kEffectLifetime = 2.0f;

  float fuse = 3.0f;  // seconds of game time
  float radius = 6.0f;
  float damage = 200.0f;
  int layerMask = layers::Bit(layers::kCharacter);  // enemy characters
  engine::Ref<media::ParticleSystem> explosion;     // on a child: it stays a moment after the blast
  engine::Ref<media::AudioClip> explosionSound;
  bool exploded = false;

  void Start() override;
  // Damages what is in the radius now; a grenade explodes once.
  void Explode();
};

}  // namespace platform::fps
