#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// The level controller of the chapter-layout scene: three chapters with day and night skies, its
// own HUD, pause panel, and a win panel with three stars whose sums gate "next" from level 10 on.
// Its per-level star keys ("L1S1" … "L30S3") are read only by its own star gate.
class GameController final : public engine::Component {
 public:
  static constexpr int kLastLevel = 30;

  int levelNumber = 0;
  int totalEnemies = 0;
  int enemiesKilled = 0;
  bool once = true;
  bool gernade1 = true;
  bool health1 = true;
  float playerHealth = 0.0f;
  float playerMaxHealth = 0.0f;
  float healthP = 0.0f;
  float timeAssigned = 0.0f;
  float timeEnd = 0.0f;
  float timeUsed = 0.0f;
  int totalStarsC1 = 0;

  // Level layout.
  engine::Ref<engine::GameObject> chapter1, chapter2, chapter3;
  std::vector<engine::Ref<engine::GameObject>> Player1, Player2, Player3;  // 5 starts each
  engine::Ref<engine::GameObject> roadblock1, roadblock2, blockC2_1, blockC2_2, blockC2_3, blockC2_4,
      blockC3_1, blockC3_2, blockC3_3, blockC3_4, blockC3_5;
  engine::Ref<platform::media::Material> day, night;
  engine::Ref<engine::GameObject> spawner;

  // Panels.
  engine::Ref<engine::GameObject> InGameUI, pausePanell, webPause, winPanel, rateU, sensPanel, tapStart,
      loadingText;
  // HUD buttons and counters.
  engine::Ref<engine::GameObject> burstFire, simpleFire, bulleteCount, gernadeCount, gernader, sit, reloader,
      zoom, gunChange;
  engine::Ref<platform::ui::Text> numberEnemies, grenadeCount, healthCount, mission1, mission2, mission3,
      cash, gold;
  engine::Ref<engine::GameObject> star1, star2, star3;
  engine::Ref<platform::ui::Slider> mouseSens, mouseSens1;

  void Start() override;
  void Update() override;

  // Buttons.
  void TapClick();
  void OnSensClick();
  void OnContinue();
  void OnPointerDown();
  void OnPointerUp();
  void fireSimple();
  void OnFire();
  void OnCrouch();
  void OnReload();
  void OnNext();
  void OnView();
  void OnGunView();
  void OnHealth();
  void OnGernade();
  void OnPause();
  void OnPauseResume();
  void OnPauseQuit();
  void OnPauseRestart();
  void OnPauseCross();
  void OnWinRestart();
  void OnWinNext();
  void Later();
  void OnRate();

  // Timed routines.
  engine::Routine Waiter();
  engine::Routine tapper();
  engine::Routine Waiter1();
  engine::Routine winPanelScene();
  engine::Routine star2Wait();
  engine::Routine star3Wait();
  engine::Routine waitListern();
  engine::Routine rateUs();

 private:
  void ShowFireButtons();
  void SetUpLevel();
  void JudgeStars();
  void ShowActionButtons(bool visible);
  void Leave(bool stopTime);
};

}  // namespace gz
