#pragma once
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/fps/PlayerBody.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "weapons/PlayerWeapons.h"

namespace gz {

// A loose pickup: the player touching it takes what its tag names ("Health", "Bullets", "Cash").
class PickUpReward final : public engine::Component {
 public:
  engine::Ref<media::AudioSource> mainAudio;
  engine::Ref<platform::physics::BoxCollider> B_collider;
  engine::Ref<media::AudioClip> pickUpSound;
  bool bulletsIncrease = false;
  engine::Ref<platform::fps::PlayerBody> mainPlayer;
  engine::Ref<PlayerWeapons> currentWeapon;
  engine::Ref<engine::Component> dialogueController;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(platform::physics::Collision& collision) override;

  // The loot kind named by a pickup tag; -1 for any other tag.
  [[nodiscard]] static int KindOfTag(std::string_view tag);
};

}  // namespace gz
