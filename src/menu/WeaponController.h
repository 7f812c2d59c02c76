#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// The armory shop panel of the menu scene: the class tabs, buying and equipping weapons and
// opening an upgrade (WeaponController.cpp); the free rewards, their day countdowns and the
// chests (WeaponControllerRewards.cpp).
class WeaponController final : public engine::Component {
 public:
  static inline thread_local engine::RunStatic<engine::Ref<WeaponController>> m_Instance{};

  // Tab contents and their highlights.
  engine::Ref<engine::GameObject> rifles, shots, snipers, packages, freeMoneyPanel;
  engine::Ref<engine::GameObject> rifles2, shot2, sniper2, packages2, freemoney2;
  engine::Ref<engine::GameObject> energyPanel, weaponBuyPanel, RupgradePanel, weaponUpgrade;
  // Card buttons in catalogue order: rifles 1-7, shotguns 11-17, sniper rifles 21-24.
  std::vector<engine::Ref<engine::GameObject>> rifleBuy, rifleEquip, rifleEquiped, rifleUpgrade;
  std::vector<engine::Ref<engine::GameObject>> shotBuy, shotEquip, shotEquiped, shotUpgrade;
  std::vector<engine::Ref<engine::GameObject>> sniperBuy, sniperEquip, sniperEquiped, sniperUpgrade;
  engine::Ref<platform::ui::Text> cash, gold, energy;
  engine::Ref<engine::GameObject> cam;  // tagged "MainCamera", found at start
  engine::Ref<platform::media::AudioClip> clickSound, bonusSound;

  // Free rewards and chests.
  engine::Ref<platform::ui::Text> FreeCoinTime, FreeCashTime, FreeCoinTimer, FreeCashTimer, FresherTimer,
      LuxuryTimer;
  engine::Ref<platform::ui::Image> GetFreeCoinBtn, GetFreeCashBtn, GetFreeFresherBtn, GetFreeLuxuryBtn;
  engine::Ref<engine::GameObject> rewardedPanel, fresher, elite, particles;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Tabs.
  void OnRifle();
  void OnShotGuns();
  void OnSniper();
  void OnPackages();
  void OnFreeMoney();

  // Buying, one handler per weapon.
  void Rifle2Buy_AK47();
  void Rifle3Buy_FAMAS();
  void Rifle4Buy_GALIL();
  void Rifle5Buy_Vector();
  void Rifle6Buy_RPD();
  void Rifle7Buy_M4A1();
  void Shot2Buy_M1014A();
  void Shot3Buy_M1014B();
  void Shot4Buy_M870();
  void Shot5Buy_M870A();
  void Shot6Buy_M870B();
  void NewBuyShots_XM1014();
  void Sniper1Buy_M82A1();
  void Sniper2Buy_M107();
  void Sniper3Buy_AWM();
  void Sniper4Buy_AWP();

  void NewEquipWeapon(int index);
  void NewUpgradeWeapon(int index);
  void OnBackUpgrade();
  void OnBackBuy();
  void OnEnergy();
  void CheckGunHave();

  // Free rewards and chests (WeaponControllerRewards.cpp).
  void GetFreeCoin();
  void GetFreeCash();
  void RewardAdCallback(int type, bool success);
  void UpdateText(int type, int times);
  void StartCountDown(int type);
  void StartPackageCountDown(int type);
  void CountDownCoin();
  void CountDownCash();
  void CountDownFresher();
  void CountDownLuxury();
  void NewDayFreeMoney();
  void NewDayFreePackage();
  void OnFreeFresherBtn();
  void OnFreeLuxuryBtn();
  void FresherFree();
  void LuxuryFree();
  void FresherPackage();
  void LuxuryPackage();
  void BigCollection();
  void UpdateTextLoading(int type);
  engine::Routine waitCollection();
  // The bound forms, for scripts: "TYPE [SUCCESS]" (a payout of that type); "TYPE [TIMES]", an
  // offer's state shown from TIMES or, without it, from its stored count.
  void RewardAdCallbackText(const std::string& arguments);
  void UpdateTextText(const std::string& arguments);

 private:
  void SelectTab(const engine::Ref<engine::GameObject>& content,
                 const engine::Ref<engine::GameObject>& highlight);
  void Buy(int weapon);
  void ShowBalances();
  void Click();
  void CloseCollected();

  bool collecting = false;  // a collect's routine is waiting to close the reward panel
};

}  // namespace gz
