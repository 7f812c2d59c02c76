#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"
#include "platform/media/Assets.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// The menu scene's home screen: balances, settings toggles, first-run defaults, the welcome gift,
// the energy offer, the outside links and the openers of the other menu panels. The reward strip
// (lottery) rides on the same component; its steps are in MainMenuUILottery.cpp.
class MainMenuUI final : public engine::Component {
 public:
  static inline thread_local engine::RunStatic<engine::Ref<MainMenuUI>> m_Instance{};

  // Panels.
  engine::Ref<engine::GameObject> MainPanel1, MainPanel2, MainScript, LevelPanel, shopPanel, spinPanel,
      settingPanel, creditPanel, energyPanel, permissionPanel, collectEnergy, particleGold, startReward,
      particless, quitPanel, bannerContainer;
  // Shop tab contents and highlights.
  engine::Ref<engine::GameObject> riflePanel, sniperPanel, elitePanel, asaultP, sniperP, eliteP;
  // Settings indicators and switch images.
  engine::Ref<engine::GameObject> fireMode, fireMode1, SoundMode, SoundMode1, MusicMode, MusicMode1;
  engine::Ref<engine::GameObject> soundOnImage, soundOffImage, musicOnImage, musicOffImage, notifyOnImage,
      notifyOffImage;
  engine::Ref<engine::GameObject> backGroundMusic;
  engine::Ref<platform::media::Animator> switcherAnim;
  engine::Ref<platform::ui::Slider> mouseSens;
  engine::Ref<platform::ui::Text> cashCount, goldCount, energyCount, cashCountSpin, goldCountSpin,
      energyCountSpin, cashCountLottery, goldCountLottery, energyCountLottery;
  engine::Ref<platform::media::AudioClip> clickSound, bonusSound;
  engine::Ref<engine::GameObject> cam;  // tagged "MainCamera", found at start

  // Own state.
  bool soundOn = true;
  bool musicOn = true;
  bool notifyOn = true;
  bool startSwitcher = false;
  int primaryNumber = 0;
  int secondaryNumber = 0;

  // Reward strip (lottery).
  engine::Ref<engine::GameObject> LotteryPanel, Content, RewardPlane, RedDot;
  engine::Ref<platform::ui::Text> ItemName;
  std::vector<engine::Ref<engine::GameObject>> RewardItem;  // element i: reward i + 1
  int RewardIndex = -1;
  float TargetPositionX = 0.0f;
  bool isScroll = false;

  void Start() override;
  void Update() override;

  // Panels.
  void OnPlay();
  void OnSpin();
  void OnBackSpin();
  void OnShop();
  void BackShop();
  void OnEnergy();
  void crossEnergy();
  // The balance bar's "+": opens the energy offer, without the click sound.
  void OnEnergyOffer();
  void OnBuyWeaponP();
  void OnBuyWeaponS();
  void mainChange();
  void OnSetting();
  void crossSetting();
  void OnCredits();
  void CrossCredit();
  void OnEXitGame();
  void OnYesQuit();
  void OnNoQuit();

  // Settings.
  void OnSoundOn();
  void OnSoundOff();
  void OnMusicOn();
  void OnMusicOff();
  void OnFireOn();
  void OnFireOff();
  void OnSound();
  void OnMusic();
  void OnNotify();
  void OnSwitcher();

  // Outside links.
  void OnMoreGames();
  void OnPrivacy();
  void OnRateUs();

  // Energy offer and welcome gift.
  void goldEnergy();
  void OnPerYes();
  void OnPerNo();
  void OnCollect();
  void FreeEngery();
  void OnCollectOneTime();
  engine::Routine waitCollect();

  // Reward strip (MainMenuUILottery.cpp).
  int RandomRewardIndex();
  void ShowLotteryPanel();
  void HideLotteryPanel();
  void OnLotteryByGold();
  void OnLotteryByAd();
  void AdCallback();
  void OnAdLottery();
  void StartScroll();
  void CheckCanScroll();
  void ShowReaward();
  void RewardItemShow(int num, bool visible);
  void RewardItemShowText(const std::string& arguments);  // the bound form: "NUM [VISIBLE]", shown by default
  engine::Routine HideReward();
  // The strip's per-frame steps, run from Update.
  void UpdateLottery();

 private:
  bool collecting = false;  // the energy offer's collect view is closing
  // The strip moves: a second draw would replace the reward it carries.
  [[nodiscard]] bool LotteryBusy() const;
  void BeginDraw();
  void WriteFirstRunValues();
  void ShowBalances();
  void OpenShopOnTabOf(int weapon);
  void OpenLink(const std::string& url);
  void Click();
};

}  // namespace gz
