/*
 * Builds a small gameplay scene around the level controller and offers steps to start, play and
 * win a level. A test calls StartLevel, StartPlaying or WinLevel, each resting on the one before:
 * the level number is stored, Build creates and wires the objects, and frames then let the
 * controller act on them. Afterwards the test reads the scene through the pointers Build filled
 * in, and the recorded events through Named and Attributed. The pointers are null until Build has
 * run.
 */
#pragma once
// The objects the level controller works on, built the way the gameplay scene wires them but
// without the other subsystems' parts, so a test sees only this subsystem.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "level/GamePlay_Controller.h"
#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/ColorGrading.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/MouseLook.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/RunSettings.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Widgets.h"
#include "support/SceneFixture.h"

namespace gz::test {

class LevelRig : public SceneFixture {
 protected:
  using GameObject = platform::engine::GameObject;
  using PlayerPrefs = platform::engine::PlayerPrefs;

  // Enemy counts of the five fixed groups in each of the two sets. Taken alternately from both
  // arrays they read 1, 2, 3, 3, 4, 4, 5, 6, 6, 6, the same numbers MissionRecords_test.cpp
  // expects in the objectives of levels 1 to 10, so the two places have to change together.
  static constexpr int kFixedSize1[5] = {1, 3, 4, 5, 6};
  static constexpr int kFixedSize2[5] = {2, 3, 4, 6, 6};

  // Builds the rig for `level` and runs the first frame (the level starts).
  void StartLevel(int level) {
    // The level is stored before anything is built, so the controller never sees an old number.
    PlayerPrefs::SetInt("LevelCount", level);
    Build();
    Frames(1);
  }

  void Build() {
    // The groups' enemies stand beside the player: they stand in for the level's count and do not hunt.
    platform::fps::RunSettings::Current().noTarget = true;
    // The scope lives until Build returns, so the whole rig is created and wired inside it, before
    // StartLevel runs a frame.
    platform::engine::Engine::BuildScope scope(engine);
    GameObject& body = Make("Player");
    body.tag = "Player";
    player = &body.AddComponent<platform::fps::PlayerController>();
    input = &body.AddComponent<platform::fps::InputBridge>();
    GameObject& pivot = Make("CameraMain", &body);
    pivot.tag = "CameraMain";
    look = &pivot.AddComponent<platform::fps::MouseLook>();
    GameObject& cam = Make("MainCamera", &pivot);
    cam.tag = "MainCamera";
    camera = &cam.AddComponent<platform::media::Camera>();
    camera->farClipPlane = 500.0f;
    tint = &cam.AddComponent<platform::fps::ColorGrading>();

    hud = &Make("GameUI");
    hud->tag = "GameUI";
    // The controller comes before the objects it refers to, so its references stay empty until the
    // loops below fill them.
    c = &hud->AddComponent<GamePlay_Controller>();
    // Panels start hidden, the HUD controls shown, so every change is visible to a test.
    for (auto [name, field] :
         std::initializer_list<std::pair<const char*, platform::engine::Ref<GameObject>*>>{
             {"pausePanel", &c->pausePanel},
             {"settingPanel", &c->settingPanel},
             {"winLabel", &c->winLabel},
             {"loseLabel", &c->loseLabel},
             {"winPanelFinal", &c->winPanelFinal},
             {"loadingScreen", &c->loadingScreen},
             {"miniMap", &c->miniMap},
             {"rateUsPanel", &c->rateUsPanel},
             {"thanks", &c->thanks},
             {"Static_Interior1", &c->Static_Interior1},
             {"Static_Interior2", &c->Static_Interior2},
             {"Props_Inter_Normal", &c->Props_Inter_Normal},
             {"Props_Inter_High", &c->Props_Inter_High},
             {"Particles_Inter_Normal", &c->Particles_Inter_Normal},
             {"Particles_Inter_High", &c->Particles_Inter_High}})
      *field = Object(name, false);
    // The pair type is spelled out because a range-for cannot deduce one from nested braces. Each
    // entry holds a pointer to the controller's field, so the assignment in the loop body wires
    // the controller itself and not a copy.
    for (auto [name, field] :
         std::initializer_list<std::pair<const char*, platform::engine::Ref<GameObject>*>>{
             {"gamePlayTuto", &c->gamePlayTuto},
             {"pauseTuto", &c->pauseTuto},
             {"winTuto", &c->winTuto},
             {"loseTuto", &c->loseTuto},
             {"fireButton", &c->fireButton},
             {"fireMode", &c->fireMode},
             {"fireMode1", &c->fireMode1},
             {"autoFireOn1", &c->autoFireOn1},
             {"autoFireOff1", &c->autoFireOff1},
             {"SoundMode", &c->SoundMode},
             {"SoundMode1", &c->SoundMode1},
             {"MusicMode", &c->MusicMode},
             {"MusicMode1", &c->MusicMode1},
             {"miaozhun", &c->miaozhun}})
      *field = Object(name, true);
    for (auto [name, field] :
         std::initializer_list<std::pair<const char*, platform::engine::Ref<platform::ui::Text>*>>{
             {"grenadeText", &c->grenadeText},
             {"injectionText", &c->injectionText},
             {"enemiesCount", &c->enemiesCount},
             {"cashCount", &c->cashCount},
             {"goldCount", &c->goldCount},
             {"hpText", &c->hpText}})
      *field = platform::engine::Ref<platform::ui::Text>(&Make(name, hud).AddComponent<platform::ui::Text>());
    c->healthBar = platform::engine::Ref<platform::ui::Image>(
        &Make("healthBar", hud).AddComponent<platform::ui::Image>());
    slider = &Make("mouseSensitivityBar", hud).AddComponent<platform::ui::Slider>();
    c->mouseSensitivityBar = platform::engine::Ref<platform::ui::Slider>(slider);
    music = &Make("bgMusic", hud).AddComponent<platform::media::AudioSource>();
    c->bgMusic = platform::engine::Ref<platform::media::AudioSource>(music);

    // Names count from 1 while the vectors count from 0: playerSpawn1_1 sits at index 0.
    for (int i = 0; i < 10; ++i) {
      c->playerSpawn1.push_back(Object("playerSpawn1_" + std::to_string(i + 1), false, nullptr));
      c->playerSpawn2.push_back(Object("playerSpawn2_" + std::to_string(i + 1), false, nullptr));
    }
    for (int k = 0; k < 5; ++k) {
      c->staticEnemies1.push_back(Group("staticEnemies1_" + std::to_string(k + 1), kFixedSize1[k]));
      c->staticEnemies2.push_back(Group("staticEnemies2_" + std::to_string(k + 1), kFixedSize2[k]));
    }
    // The group sizes climb from 4 to 10, so the number of enemies tells which of the seven groups
    // was switched on.
    for (int k = 0; k < 7; ++k) {
      c->enemiesSpawn1.push_back(Group("enemiesSpawn1_" + std::to_string(k + 1), k + 4));
      c->enemiesSpawn2.push_back(Group("enemiesSpawn2_" + std::to_string(k + 1), k + 4));
    }
  }

  // Frames until the set-up routine has finished (it ends at the end of the first frame).
  void StartPlaying(int level) {
    StartLevel(level);
    // A fatal assertion leaves only this helper, not the test that called it, and it requires the
    // function to return void.
    ASSERT_TRUE(c->allowUpdate);
  }

  // Kills enough live enemies to reach the target and steps to the win panel.
  void WinLevel(int level) {
    StartPlaying(level);
    // The saved tally is written directly and no enemy is harmed. It has to follow StartPlaying,
    // because totalEnemiesToKill is read from the running controller.
    PlayerPrefs::SetInt("EnemyKilled", c->totalEnemiesToKill);
    Frames(1);
    // One frame lets the controller notice the tally; the time after it covers the delay before
    // the win panel.
    Seconds(4.1f);
  }

  // Asks about the whole parent chain, so an object that is switched on under a hidden parent
  // counts as not active. An empty reference does too.
  [[nodiscard]] static bool Active(const platform::engine::Ref<GameObject>& ref) {
    return ref.Get() && ref->activeInHierarchy();
  }
  // Looks at each object's own switch only, unlike Active, so a hidden parent does not lower the
  // count.
  [[nodiscard]] static int ActiveCount(const std::vector<platform::engine::Ref<GameObject>>& objects) {
    return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                          [](const auto& r) { return r.Get() && r->activeSelf(); }));
  }
  // Analytics and engine events of that name.
  [[nodiscard]] int Named(std::string_view name) {
    const auto& events = engine.sdk().events.Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
      return e.kind != platform::sdk::EventKind::Attribution && e.name == name;
    }));
  }
  // Attribution events with that token.
  [[nodiscard]] int Attributed(std::string_view token) {
    const auto& events = engine.sdk().events.Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
      return e.kind == platform::sdk::EventKind::Attribution && e.token == token;
    }));
  }

  // Plain pointers into the scene, for access only: the rig never deletes through them.
  GameObject* hud = nullptr;
  GamePlay_Controller* c = nullptr;
  platform::fps::PlayerController* player = nullptr;
  platform::fps::InputBridge* input = nullptr;
  platform::fps::MouseLook* look = nullptr;
  platform::fps::ColorGrading* tint = nullptr;
  platform::media::Camera* camera = nullptr;
  platform::ui::Slider* slider = nullptr;
  platform::media::AudioSource* music = nullptr;

 private:
  // Without a parent the object goes under the HUD, not to the top of the scene, so passing
  // nullptr and leaving the argument out mean the same.
  platform::engine::Ref<GameObject> Object(const std::string& name, bool active,
                                           GameObject* parent = nullptr) {
    GameObject& g = Make(name, parent ? parent : hud);
    g.SetActive(active);
    return platform::engine::Ref<GameObject>(&g);
  }
  // Makes a top-level group outside the HUD, with each enemy's damage part pointing at its own AI.
  platform::engine::Ref<GameObject> Group(const std::string& name, int enemies) {
    GameObject& g = Make(name);
    for (int e = 0; e < enemies; ++e) {
      GameObject& enemy = Make(name + "_enemy" + std::to_string(e + 1), &g);
      auto& brain = enemy.AddComponent<platform::ai::EnemyAI>();
      enemy.AddComponent<platform::ai::EnemyDamage>().ai =
          platform::engine::Ref<platform::ai::EnemyAI>(&brain);
    }
    // Only the group is switched off, after its children exist. The enemies keep their own
    // switches on, so activating the group brings all of them in at once.
    g.SetActive(false);
    return platform::engine::Ref<GameObject>(&g);
  }
};

}  // namespace gz::test
