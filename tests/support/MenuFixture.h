#pragma once
// The menu scene as the player meets it, on a fresh store: load it, find its controllers, and
// check what was played, sent and stored.
#include <algorithm>
#include <string_view>

#include "menu/LevelController.h"
#include "menu/MainMenuUI.h"
#include "menu/MissionController.h"
#include "menu/WeaponController.h"
#include "menu/WeaponUpgradation.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/media/AudioSource.h"
#include "platform/sdk/SdkServices.h"
#include "support/SceneFixture.h"

namespace gz::test {

class MenuFixture : public SceneFixture {
 protected:
  // Loads scene 0 and runs its first frame; the home screen's controller is registered.
  MainMenuUI& LoadMenu() {
    engine.LoadScene(0);
    Frames(1);
    MainMenuUI* menu = MainMenuUI::m_Instance->Get();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  // The player's first start already happened: the first-run values are written, their guards
  // and the welcome gift's are -1.
  void AfterFirstStart() {
    for (const char* guard : {"spinC", "pri", "sec", "MouseSens", "startReward"}) SetInt(guard, -1);
    for (const char* key : {"spin", "level", "Sound", "Music", "rifle1", "shot1", "PrimaryWeapon"})
      SetInt(key, 1);
    SetInt("SecondaryWeapon", 11);
    platform::engine::PlayerPrefs::SetFloat("MouseSensitivity", 0.6f);
  }
  template <class T>
  T& Find() {
    T* c = platform::engine::FindObjectOfType<T>(true);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Presses a handler as a button does, then runs a frame.
  template <class T, class... A>
  void Press(T& component, void (T::*handler)(A...), A... args) {
    (component.*handler)(args...);
    Frames(1);
  }
  [[nodiscard]] bool Played(const platform::engine::Ref<platform::media::AudioClip>& clip) {
    return engine.GetModule<platform::media::SoundLog>().WasPlayed(clip.Get());
  }
  void ClearSounds() { engine.GetModule<platform::media::SoundLog>().Clear(); }
  [[nodiscard]] int EventCount(std::string_view name) {
    const auto& events = engine.sdk().events.Events();
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [name](const auto& e) { return e.name == name; }));
  }
  [[nodiscard]] static bool Active(const platform::engine::Ref<platform::engine::GameObject>& g) {
    return g.Get() && g->activeInHierarchy();
  }
  [[nodiscard]] static int Int(std::string_view key) { return platform::engine::PlayerPrefs::GetInt(key); }
  static void SetInt(std::string_view key, int value) { platform::engine::PlayerPrefs::SetInt(key, value); }
};

}  // namespace gz::test
