#pragma once
#include <optional>
#include <string>

#include "menu/UpgradePrices.h"
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// The upgrade screen of the menu scene, on the weapon stored under "Rifle": damage, magazine and
// range in five levels and burst fire in one, bought for cash (levels 1-3) or gold (4, 5, burst).
class WeaponUpgradation final : public engine::Component {
 public:
  static constexpr float kEffectSeconds = 0.28f;

  engine::Ref<platform::ui::Text> cashCount, goldCount, energyCount;
  engine::Ref<platform::ui::Text> damageRate, burstRate, bulletsRate, rangeRate;
  engine::Ref<platform::ui::Image> damageBar, burstBar, bulletsBar, rangeBar;
  engine::Ref<engine::GameObject> damageP, burstP, bulletsP, rangeP;  // stat tabs: the shown one is selected
  engine::Ref<engine::GameObject> canDamage, canBurst, canBullets, canRange;
  engine::Ref<engine::GameObject> buyUpgrade, fullyUpgraded;
  engine::Ref<engine::GameObject> cash, gold;  // price currency icons
  engine::Ref<platform::ui::Text> cashRate, goldRate;
  engine::Ref<engine::GameObject> equip, equiped;
  engine::Ref<engine::GameObject> particleEffect;
  engine::Ref<engine::GameObject> weaponUpPanel, weaponBuyPanel, energyBuy;
  engine::Ref<engine::GameObject> gun1, gun2;
  engine::Ref<engine::GameObject> cam;  // tagged "MainCamera", found at start
  engine::Ref<platform::media::AudioClip> clickSound;
  engine::Ref<engine::GameObject> left, right;
  engine::Ref<platform::ui::Text> GunName, gunType;
  // Declared for the scene and read by no step of the screen.
  engine::Ref<platform::ui::Text> energyTime;
  engine::Ref<engine::GameObject> damageB, burstB, bulletsB, rangeB;
  engine::Ref<engine::GameObject> damageSelect, burstSelect, bulletsSelect, rangeSelect;
  engine::Ref<engine::GameObject> main1, main2, fullEne;
  int level = 0;
  int secondaryNum = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void OnDamage();
  void OnBurst();
  void OnBullets();
  void OnRange();
  void OnUpgrade();
  void OnEquip();
  void OnBack();
  void EnergyBuy();
  void OnLeft();
  void OnRight();
  bool isBought();
  void CostShow(std::string price_type, int price);
  void Cost(int gun_index, std::string level_type, int level, std::string price_type, int price);
  engine::Routine waitEffect();
  // The bound forms, for scripts: "PRICE_TYPE PRICE" ("gold 324") and
  // "GUN_INDEX LEVEL_TYPE LEVEL PRICE_TYPE PRICE" ("0 D 4 gold 324").
  void CostShowText(const std::string& arguments);
  void CostText(const std::string& arguments);

  // Working state: the last ownership answer, the last weapon equipped from here and the primary
  // weapon it replaced.
  bool bought = false;
  int gunNumber = 0;
  int primaryNum = 0;

 private:
  // The price last shown, so the screen can mark it while the balance cannot pay it.
  bool shownInCash = true;
  int shownPrice = 0;
  int arrowsShownFor = 0;  // the weapon the arrows were last laid out for

  void Refresh();
  void ShowStats(int weapon);
  void RunSelectedTab();
  void SelectStat(upgrades::Stat stat);
  // The stat whose tab is shown, if any: the refresh and the buy button test the tabs in
  // different orders.
  [[nodiscard]] std::optional<upgrades::Stat> ShownTab(bool forBuying) const;
  void ShowEquipState(int weapon);
  void Browse(int step);
  void ShowArrows(int weapon);
  [[nodiscard]] std::string NameOf(const WeaponCatalogue::Row& row) const;
  void Click();
};

}  // namespace gz
