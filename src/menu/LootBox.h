#pragma once
#include "platform/engine/Engine.h"
#include "platform/fps/PlayerBody.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "weapons/PlayerWeapons.h"

namespace gz {

// A box in the level that opens when the player walks in and, after its animation, gives
// health, ammunition or cash; it is gone 5 s after it was opened.
class LootBox final : public engine::Component {
 public:
  enum class LootType { health = 0, bullets = 1, cash = 2 };
  static constexpr float kLootDelay = 1.7f;
  static constexpr float kDestroyDelay = 5.0f;

  LootType lootType = LootType::health;
  engine::Ref<media::Animator> lootAnimations;
  engine::Ref<engine::GameObject> particles;
  engine::Ref<engine::GameObject> items;
  engine::Ref<platform::physics::Collider> B_collider;
  engine::Ref<media::AudioSource> mainAudio;
  engine::Ref<media::AudioClip> pickUpSound;
  bool once = true;
  bool bulletsIncrease = false;
  engine::Ref<PlayerWeapons> currentWeapon;
  engine::Ref<platform::fps::PlayerBody> mainPlayer;
  engine::Ref<engine::Component> dialogueController;

  void Start() override;
  void OnTriggerEnter(platform::physics::Collider& other) override;

  engine::Routine waitLoot();
};

}  // namespace gz
