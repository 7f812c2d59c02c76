#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;
class LevelController;

// The mission preparation screen between level selection and play: the level's number and
// mission, the loadout, grenades and first-aid kits for sale (also for a rewarded ad), and the
// start button that takes 5 energy and hands over to the loading panel.
class MissionController final : public engine::Component {
 public:
  static constexpr int kGernadePrice = 300;  // cash
  static constexpr int kHealthPrice = 30;    // gold
  static constexpr int kStartEnergy = 5;
  static constexpr float kStartSeconds = 1.0f;
  static constexpr float kCollectSeconds = 1.2f;

  static inline thread_local engine::RunStatic<engine::Ref<MissionController>> m_Instance{};

  engine::Ref<engine::GameObject> missionPanel, levelPanel;
  engine::Ref<LevelController> levelControl;
  engine::Ref<engine::GameObject> loadingPanel, LoadingCont, bannerContainer, missionStar, missionTuto,
      permissionPanel, collectPanel, gernadeCollect, healthCollect, particle, energyBuy;
  std::vector<engine::Ref<engine::GameObject>> primaryWeapon, secondaryWeapon;  // loadout previews
  engine::Ref<engine::GameObject> cam;  // tagged "MainCamera", found at start
  engine::Ref<platform::media::AudioClip> clickSound, bonusSound;
  engine::Ref<platform::ui::Text> missionNumber, missionStatement, gernadeCount, healthCount, cash, gold,
      energy;

  int levelNumber = 0;
  int random = 0;        // exclusive upper bound of the last mission draw
  int totalEnemies = 0;  // the last mission draw
  bool isShowGun = false;
  int click = 0;            // non-zero while the start routine runs
  bool adPurchase = false;  // the pending confirmation follows a rewarded ad

  void Start() override;
  void Update() override;

  void OnMissionStatement();
  void OnStart();
  void OnBack();
  void OnGernadeBuy();
  void OnHealthBuy();
  void OnPerYes();
  void OnPerNo();
  void OnCollect();
  void OnEnergyBuy();
  void OnFreeGre();
  void OnFreeAid();
  void OnGernadeFree();
  void OnAidFree();

  engine::Routine waitStart();
  engine::Routine waitCollect();

 private:
  bool startedWhileHidden = false;

  void ShowCounts();
  void ShowLoadout();
  void Click();
};

}  // namespace gz
