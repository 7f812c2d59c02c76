#pragma once
#include "menu/LootBox.h"
#include "platform/engine/Engine.h"
#include "platform/fps/PlayerBody.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "weapons/PlayerWeapons.h"

namespace gz {

// Giving loot, shared by loot boxes and pickups. Each target may be missing; a missing one is
// skipped and the rest of the loot is still given.
class LootReward {
 public:
  static constexpr int kCashPerLoot = 50;

  struct Targets {
    PlayerWeapons* weapons = nullptr;
    platform::fps::PlayerBody* body = nullptr;
    engine::Component* dialogue = nullptr;  // the level's DialogueController
    platform::physics::Collider* collider = nullptr;
    media::AudioSource* audio = nullptr;
    const media::AudioClip* sound = nullptr;
  };

  // Returns whether ammunition was given (the component's bulletsIncrease).
  static bool Give(int lootType, const Targets& targets);

  // Calls a bound handler of the level's DialogueController, when there is one.
  static void TellDialogue(engine::Component* dialogue, std::string_view handler);
  // The DialogueController on the object tagged "InGameUI", or null.
  [[nodiscard]] static engine::Component* FindDialogue();
};

}  // namespace gz
