#pragma once
#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/CameraController.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/SightsController.h"
#include "platform/fps/WeaponBehavior.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GameplayWeapons.h"
#include "support/SceneFixture.h"
#include "weapons/PlayerWeapons.h"

namespace gz::test {

// The player, the main camera and the scene's real weapon rig, with nothing else of the level.
class WeaponRigFixture : public SceneFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Stores the loadout, builds the rig and runs the first frame (the rig's start).
  void BuildRig(int primary = 1, int secondary = 11) {
    platform::engine::PlayerPrefs::SetInt("PrimaryWeapon", primary);
    platform::engine::PlayerPrefs::SetInt("SecondaryWeapon", secondary);
    player = &Make("Player");
    player->tag = "Player";
    player->layer = 11;
    controller = &player->AddComponent<platform::fps::PlayerController>();
    input = &player->AddComponent<platform::fps::InputBridge>();
    player->AddComponent<platform::physics::CapsuleCollider>();
    player->AddComponent<platform::physics::Rigidbody>().isKinematic = true;
    camera = &Make("MainCamera", player);
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0.0f, 1.6f, 0.0f};
    camera->AddComponent<platform::media::Camera>();
    weapons = &scenes::BuildWeaponRig(*camera, *player);
    body = player->GetComponent<platform::fps::PlayerBody>();
    sights = player->GetComponent<platform::fps::SightsController>();
    Frames(1);
  }

  // Past the first 2 s after the load, when input is read and selections lower the weapon first.
  void PastStartDelay() {
    Seconds(2.1f);
    Seconds(1.0f);  // the start selection's switch time is long over
  }

  [[nodiscard]] platform::fps::WeaponBehavior& Slot(int slot) const { return *weapons->WeaponAt(slot); }
  [[nodiscard]] platform::media::Animator& AnimatorOf(int slot) const {
    return *Slot(slot).GetComponent<platform::media::Animator>();
  }

  // One frame with the button down, then up again, then time for the selection to finish.
  void Tap(platform::fps::InputBridge::Button button) {
    input->SetButton(button, true);
    Frames(1);
    input->SetButton(button, false);
    Frames(1);
  }
  void Settle() { Seconds(1.0f); }

  [[nodiscard]] bool ChangeSoundPlayed() {
    return engine.GetModule<platform::media::SoundLog>().WasPlayed(weapons->changesnd.Get());
  }

  platform::engine::GameObject* player = nullptr;
  platform::engine::GameObject* camera = nullptr;
  platform::fps::PlayerController* controller = nullptr;
  platform::fps::InputBridge* input = nullptr;
  platform::fps::PlayerBody* body = nullptr;
  platform::fps::SightsController* sights = nullptr;
  PlayerWeapons* weapons = nullptr;
};

}  // namespace gz::test
