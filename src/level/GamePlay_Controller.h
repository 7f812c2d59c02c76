#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/ColorGrading.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/MouseLook.h"
#include "platform/fps/PlayerController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// Runs one level of the gameplay scene: sets up the level's starts, interior and enemies, counts
// kills against the target, pays the win, handles loss, pause, settings and the way back to the
// menu scene. Lives on the HUD root tagged "GameUI".
class GamePlay_Controller final : public engine::Component,
                                  public platform::fps::FireMode,
                                  public platform::fps::LevelRequests {
 public:
  static inline thread_local engine::RunStatic<engine::Ref<GamePlay_Controller>> m_Instance{};
  static inline thread_local engine::RunStatic<bool> winSignal{false};

  // Level state.
  int levelNumber = 0;
  int totalEnemiesToKill = 10;
  int random = 0;
  int totalEnemies = 0;
  int fireType = 0;  // 1 automatic, 2 manual, 0 not decided
  int totalGrenades = 0;
  int totalInjection = 0;
  bool grenade = false;    // one-shot: the input bridge throws a grenade and clears it
  bool injection = false;  // one-shot: the input bridge toggles bullet time and clears it
  bool allowGrenade = true;
  bool allowInjection = true;
  bool allowUpdate = false;

  // What the player package reads of the level.
  [[nodiscard]] bool AutomaticFire() const override { return fireType == 1; }
  bool TakeGrenadeRequest() override { return std::exchange(grenade, false); }
  bool TakeInjectionRequest() override { return std::exchange(injection, false); }

  // Panels.
  engine::Ref<engine::GameObject> pausePanel, settingPanel, gamePlayTuto, pauseTuto, winTuto, loseTuto,
      winLabel, loseLabel, winPanelFinal, loadingScreen, miniMap, rateUsPanel, thanks;
  // Toggles.
  engine::Ref<engine::GameObject> fireButton, fireMode, fireMode1, autoFireOn1, autoFireOff1, SoundMode,
      SoundMode1, MusicMode, MusicMode1;
  engine::Ref<platform::ui::Slider> mouseSensitivityBar;
  engine::Ref<platform::media::AudioSource> bgMusic;
  engine::Ref<platform::ui::Text> grenadeText, injectionText, enemiesCount, cashCount, goldCount, hpText;
  engine::Ref<platform::ui::Image> healthBar;
  engine::Ref<engine::GameObject> miaozhun;  // aiming overlay, shown by the weapon inventory

  // Level layout.
  engine::Ref<engine::GameObject> Static_Interior1, Static_Interior2, Props_Inter_Normal, Props_Inter_High,
      Particles_Inter_Normal, Particles_Inter_High;
  std::vector<engine::Ref<engine::GameObject>> playerSpawn1, playerSpawn2;      // 10 each
  std::vector<engine::Ref<engine::GameObject>> enemiesSpawn1, enemiesSpawn2;    // 7 each
  std::vector<engine::Ref<engine::GameObject>> staticEnemies1, staticEnemies2;  // 5 each

  // Found at run time.
  engine::Ref<platform::media::Camera> pauserCam;
  engine::Ref<platform::fps::ColorGrading> slowMoColor;
  engine::Ref<platform::fps::MouseLook> mouseSensComponent;
  engine::Ref<platform::fps::PlayerController> playerMain;
  // PlayerWeapons on the object tagged "gun"; the weapon subsystem depends on this one, so it is
  // held as a plain component, found by its reflected class name.
  engine::Ref<engine::Component> playerWeapons;

  void Start() override;
  void Update() override;

  // Pause and settings.
  void OnPause();
  void OnPauseOut();
  void OnResume();
  void OnSetting();
  void OnCrossSetting();
  void AdjustSens();
  void OnSoundOn();
  void OnSoundOff();
  void OnMusicOn();
  void OnMusicOff();

  // Fire mode.
  void OnFireOn();
  void OnFireOff();
  void SwitchControls(int number);

  // Items.
  void OnGrenade();
  void OnInjection();
  void UpdateItems();

  void WinConditions();

  // Revive.
  void OnRevive();
  void ShowAD(std::string zone);
  void AdCallbackhanler();

  // Leaving.
  void OnMainMenu();
  void OnRestart();
  void OnNext();

  // Rate-us panel.
  void OnStar1();
  void OnStar2();
  void OnStar3();
  void OnStar4();
  void OnStar5();
  void OnThanks();
  void OnRate();

  // Timed routines.
  engine::Routine waitCamera();
  engine::Routine waitGameStart();
  engine::Routine labelWait();
  engine::Routine waitWinLabel();
  engine::Routine waitRespawn();
  engine::Routine waitGrenade();
  engine::Routine waitInjection();

 private:
  void SetUpLevel();
  void FindRuntimeReferences();
  void ShowVariant(int variant);
  void ShowFireToggles(bool automatic);
  void PayReward();
  void SendWinEvents();
  void SetFarClip(float distance);
  void PauseGame();  // what both pause buttons do besides the pause hint
  void OpenStorePage();
  [[nodiscard]] bool TutorialFinished() const;
};

}  // namespace gz
