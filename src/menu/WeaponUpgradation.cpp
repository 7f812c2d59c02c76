/*
 * Runs the upgrade screen for whichever weapon number is stored under keys::kRifle, read afresh
 * instead of being kept here. Update repaints the balances and, for an owned weapon, the bars,
 * equip state and selected tab, so a stored change shows on the next frame. A press on the upgrade
 * button goes through ShownTab, PriceOf and Cost, which takes the money and writes the new level;
 * SelectStat then puts up the following price. CostShow leaves currency and amount in shownInCash
 * and shownPrice, from which Update colours the price.
 */
#include "menu/WeaponUpgradation.h"

#include <fmt/format.h>

#include <algorithm>

#include "menu/MenuUi.h"
#include "menu/WeaponSelection.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ScriptArguments.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {
namespace {
using engine::GameObject;
using engine::PlayerPrefs;
using menu::Show;
using upgrades::Stat;

// The shared order of the parallel arrays: bars and texts in ShowStats, tabs and markers in
// SelectStat are matched to this one by index, so moving a stat here means moving it in all four.
constexpr Stat kStats[] = {Stat::Damage, Stat::Burst, Stat::Magazine, Stat::Range};
constexpr int kOlderSlots = 5;  // "S1B" … "S5B"

keys::UpgradeKind KindOf(Stat stat) {
  switch (stat) {
    case Stat::Damage:
      return keys::UpgradeKind::Damage;
    case Stat::Burst:
      return keys::UpgradeKind::Burst;
    case Stat::Magazine:
      return keys::UpgradeKind::Magazine;
    case Stat::Range:
      return keys::UpgradeKind::Range;
  }
  return keys::UpgradeKind::Damage;
}

// A stored level as the screen shows it: a wild value (below 0, past the table) is held to the
// stat's range, so bars, texts and prices stay sane.
int LevelOf(int weapon, Stat stat) {
  // For a stat of five levels a stored 9 reads as 5 and a stored -2 as 0; the stored value itself
  // stays as it was.
  const int stored = PlayerPrefs::GetInt(keys::UpgradeKey(weapon, KindOf(stat)));
  return std::clamp(stored, 0, upgrades::MaxLevel(stat));
}

bool Maxed(int weapon, Stat stat) {
  return LevelOf(weapon, stat) >= upgrades::MaxLevel(stat);
}

// Read from storage at each call, so once Browse has written a new number, the calls that follow
// in the same press see it.
int Weapon() {
  return PlayerPrefs::GetInt(keys::kRifle);
}

std::string_view CurrencyName(Currency currency) {
  return currency == Currency::Gold ? keys::kGold : keys::kCash;
}

// The arrows step through the catalogue in its order: 1-7, 11-17, 21-24.
int CatalogueIndex(int weapon) {
  for (std::size_t i = 0; i < WeaponCatalogue::kWeapons.size(); ++i)
    if (WeaponCatalogue::kWeapons[i].number == weapon) return static_cast<int>(i);
  // NeighbourOwned tests for this before stepping; otherwise a step of +1 from -1 would land on
  // the first row.
  return -1;
}

bool Owned(const WeaponCatalogue::Row& row) {
  return PlayerPrefs::GetInt(row.ownershipKey) == 1;
}

// The next owned weapon from `weapon` in direction `step` (-1 or +1), or 0 when there is none.
int NeighbourOwned(int weapon, int step) {
  // Signed, because stepping left from the first row makes i -1 and that must end the loop. From
  // weapon 7 (index 6) a step of +1 tries index 7, weapon 11, then 12 and on until one is owned.
  // The ends do not join up: past the last row the answer is 0.
  const int count = static_cast<int>(WeaponCatalogue::kWeapons.size());
  int i = CatalogueIndex(weapon);
  if (i < 0) return 0;
  for (i += step; i >= 0 && i < count; i += step)
    if (Owned(WeaponCatalogue::kWeapons[static_cast<std::size_t>(i)]))
      return WeaponCatalogue::kWeapons[static_cast<std::size_t>(i)].number;
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- start and per frame

void WeaponUpgradation::Start() {
  cam = menu::FindMainCamera();
  bought = false;
  Show(buyUpgrade, true);
  Show(fullyUpgraded, false);
  // The older per-slot burst keys are kept set for the browsing they once served.
  for (int slot = 1; slot <= kOlderSlots; ++slot)
    PlayerPrefs::SetInt(keys::OlderUpgradeKey(slot, keys::UpgradeKind::Burst), 1);
  menu::ShowCount(cashCount, keys::kCash);
  menu::ShowCount(goldCount, keys::kGold);
  menu::ShowCount(energyCount, keys::kEnergy);
  if (isBought()) {
    bought = false;
    ShowStats(Weapon());
    RunSelectedTab();
  }
}

void WeaponUpgradation::Update() {
  menu::ShowCount(cashCount, keys::kCash);
  menu::ShowCount(goldCount, keys::kGold);
  menu::ShowCount(energyCount, keys::kEnergy);
  // All four markers come back first, then SelectStat, reached through RunSelectedTab below, hides
  // those of maxed stats. The other way round, maxed stats would keep their markers.
  for (const auto* marker : {&canDamage, &canBurst, &canBullets, &canRange}) Show(*marker, true);
  // A price the balance cannot pay reads red, so UPGRADE's refusal does not come as a surprise.
  const progress::Currency currency = shownInCash ? progress::Currency::Cash : progress::Currency::Gold;
  // A balance equal to the price can pay it: at a price of 324, 324 stays white and 323 turns red.
  const bool cannotPay = progress::Wallet{}.Balance(currency) < shownPrice;
  if (auto* t = (shownInCash ? cashRate : goldRate).Get())
    t->color = cannotPay ? engine::Color{1.0f, 0.35f, 0.3f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
  const int weapon = Weapon();
  // Laying out the arrows searches the catalogue both ways, so it is done on a change of weapon,
  // including one stored from outside this screen.
  if (weapon != arrowsShownFor) ShowArrows(weapon);
  if (isBought()) {
    bought = false;
    ShowStats(weapon);
    ShowEquipState(weapon);
    RunSelectedTab();
  }
}

// Leaving the screen stops the routine that hides the purchase effect; the effect goes with it
// rather than waiting on the screen for the next visit.
void WeaponUpgradation::OnDisable() {
  Show(particleEffect, false);
}

// Sets bought but does not clear it, so callers reset it after a yes. Without that reset, moving
// to a weapon that is not owned would still be answered with the yes of the one before.
bool WeaponUpgradation::isBought() {
  const int weapon = Weapon();
  // Weapon 17 has no upgrades: it answers as not owned, like a number without a weapon.
  const std::string_view key =
      weapon == WeaponCatalogue::kWeapon17 ? std::string_view{} : WeaponCatalogue::OwnershipKey(weapon);
  if (!key.empty() && PlayerPrefs::GetInt(key) == 1) bought = true;
  return bought;
}

void WeaponUpgradation::ShowStats(int weapon) {
  const engine::Ref<platform::ui::Image>* bars[] = {&damageBar, &burstBar, &bulletsBar, &rangeBar};
  const engine::Ref<platform::ui::Text>* texts[] = {&damageRate, &burstRate, &bulletsRate, &rangeRate};
  for (std::size_t i = 0; i < std::size(kStats); ++i) {
    const int level = LevelOf(weapon, kStats[i]);
    const int max = upgrades::MaxLevel(kStats[i]);
    // The casts avoid whole-number division, which would give 0 for a level short of the maximum:
    // level 3 of 5 fills 0.6 of the bar and reads "3/5".
    if (auto* bar = bars[i]->Get()) bar->fillAmount = static_cast<float>(level) / static_cast<float>(max);
    menu::SetText(*texts[i], std::to_string(level) + "/" + std::to_string(max));
  }
}

void WeaponUpgradation::ShowEquipState(int weapon) {
  // The weapon is compared with the stored number of its own kind, so a primary and a secondary
  // can both count as equipped.
  const bool primary = WeaponCatalogue::IsPrimary(weapon);
  const bool equipped =
      weapon == PlayerPrefs::GetInt(primary ? keys::kPrimaryWeapon : keys::kSecondaryWeapon);
  Show(equip, !equipped);
  Show(equiped, equipped);
}

// The first active tab in the chosen order wins. The order matters when several are active: with
// damage and burst both on, a refresh takes burst and a purchase takes damage. SelectStat leaves
// one stat's tab on, after which both orders agree.
std::optional<Stat> WeaponUpgradation::ShownTab(bool forBuying) const {
  const auto shown = [](const engine::Ref<GameObject>& tab) { return tab.Get() && tab->activeSelf(); };
  const std::pair<const engine::Ref<GameObject>*, Stat> refreshOrder[] = {
      {&burstP, Stat::Burst}, {&damageP, Stat::Damage}, {&bulletsP, Stat::Magazine}, {&rangeP, Stat::Range}};
  const std::pair<const engine::Ref<GameObject>*, Stat> buyOrder[] = {
      {&damageP, Stat::Damage}, {&burstP, Stat::Burst}, {&rangeP, Stat::Range}, {&bulletsP, Stat::Magazine}};
  for (const auto& [tab, stat] : forBuying ? buyOrder : refreshOrder)
    if (shown(*tab)) return stat;
  return std::nullopt;
}

void WeaponUpgradation::RunSelectedTab() {
  if (const auto stat = ShownTab(false)) SelectStat(*stat);
}

// ---------------------------------------------------------------- stat tabs

void WeaponUpgradation::OnDamage() {
  SelectStat(Stat::Damage);
}
void WeaponUpgradation::OnBurst() {
  SelectStat(Stat::Burst);
}
void WeaponUpgradation::OnBullets() {
  SelectStat(Stat::Magazine);
}
void WeaponUpgradation::OnRange() {
  SelectStat(Stat::Range);
}

void WeaponUpgradation::SelectStat(Stat selected) {
  const engine::Ref<GameObject>* tabs[] = {&damageP, &burstP, &bulletsP, &rangeP};
  const engine::Ref<GameObject>* markers[] = {&canDamage, &canBurst, &canBullets, &canRange};
  if (selected != Stat::Damage) {
    Show(buyUpgrade, true);
    Show(fullyUpgraded, false);
  }
  for (std::size_t i = 0; i < std::size(kStats); ++i) Show(*tabs[i], kStats[i] == selected);
  const int weapon = Weapon();
  // The price is that of the next level: at level 3 it asks for level 4. A maxed stat has no next
  // level, so the price last shown is left in place.
  if (!Maxed(weapon, selected))
    if (const auto price = upgrades::PriceOf(weapon, selected, LevelOf(weapon, selected) + 1))
      CostShow(std::string(CurrencyName(price->currency)), price->amount);
  // A maxed stat's marker disappears whatever tab is selected; the buy button follows the
  // selected stat only.
  for (std::size_t i = 0; i < std::size(kStats); ++i) {
    // The selected stat is passed over because the lines after the loop decide for it; they also
    // overwrite what the loop sets on the button.
    if (kStats[i] == selected || !Maxed(weapon, kStats[i])) continue;
    Show(buyUpgrade, false);
    Show(fullyUpgraded, true);
    Show(*markers[i], false);
  }
  const bool maxed = Maxed(weapon, selected);
  Show(buyUpgrade, !maxed);
  Show(fullyUpgraded, maxed);
  // Here the Stat value itself is the index, so its enumerators must be numbered in the order of
  // kStats.
  if (maxed) Show(*markers[static_cast<std::size_t>(selected)], false);
}

void WeaponUpgradation::CostShow(std::string price_type, int price) {
  const bool isCash = price_type == keys::kCash;
  // A word that is neither currency leaves the icons, labels and remembered price as they were.
  if (!isCash && price_type != keys::kGold) return;
  Show(cash, isCash);
  Show(gold, !isCash);
  if (auto* t = cashRate.Get()) t->gameObject().SetActive(isCash);
  if (auto* t = goldRate.Get()) t->gameObject().SetActive(!isCash);
  menu::SetText(isCash ? cashRate : goldRate, std::to_string(price));
  shownInCash = isCash;
  shownPrice = price;
}

// ---------------------------------------------------------------- buying

void WeaponUpgradation::OnUpgrade() {
  Click();
  const auto stat = ShownTab(true);
  if (!stat) return;
  const int weapon = Weapon();
  if (!Maxed(weapon, *stat)) {
    // Levels are bought one at a time: from level 2 the price looked up is that of level 3, and 3
    // is what Cost stores.
    const int next = LevelOf(weapon, *stat) + 1;
    if (const auto price = upgrades::PriceOf(weapon, *stat, next))
      Cost(0, std::string(keys::UpgradeSuffix(KindOf(*stat))), next,
           std::string(CurrencyName(price->currency)), price->amount);
  }
  // Runs whether or not the purchase went through: after one it shows the price of the next level,
  // or the fully upgraded sign once the last is reached.
  SelectStat(*stat);
}

// Serves both the button and scripts. Currency check, payment and level come in that order, so no
// level is written here before it is paid for. The first argument is ignored; the weapon is the
// one under keys::kRifle.
void WeaponUpgradation::Cost(int /*gun_index*/, std::string level_type, int level, std::string price_type,
                             int price) {
  progress::Currency currency{};
  if (!progress::CurrencyOfKey(price_type, currency)) {
    engine::Log::Warning(fmt::format("upgrade: \"{}\" is not a currency; nothing bought", price_type));
    return;
  }
  // A short balance buys nothing and writes no level.
  if (!progress::Wallet{}.Spend(currency, price, progress::Reason::Upgrade)) return;
  // Weapon 3 with level type "D" and level 4 stores 4 under "R3D". The level goes in as given;
  // LevelOf applies the stat's range on reading.
  PlayerPrefs::SetInt("R" + std::to_string(Weapon()) + level_type, level);
  Show(particleEffect, true);
  StartCoroutine(waitEffect());
}

void WeaponUpgradation::CostShowText(const std::string& arguments) {
  if (const auto w = platform::engine::ReadForm(arguments, "CostShow", "PRICE_TYPE NUMBER"))
    CostShow((*w)[0].text, (*w)[1].number);
}

void WeaponUpgradation::CostText(const std::string& arguments) {
  if (const auto w =
          platform::engine::ReadForm(arguments, "Cost", "NUMBER LEVEL_TYPE NUMBER PRICE_TYPE NUMBER"))
    Cost((*w)[0].number, (*w)[1].text, (*w)[2].number, (*w)[3].text, (*w)[4].number);
}

engine::Routine WeaponUpgradation::waitEffect() {
  // Hands control back to the engine, so the screen keeps running while the effect shows. Cost has
  // already switched the effect on before starting this routine.
  co_await engine::WaitForSeconds{kEffectSeconds};
  Show(particleEffect, false);
}

// ---------------------------------------------------------------- equip, back, energy

void WeaponUpgradation::OnEquip() {
  Click();
  // Read before the write below, or the number being replaced would be lost. It is taken for a
  // secondary weapon too, when the primary slot stays as it is.
  primaryNum = PlayerPrefs::GetInt(keys::kPrimaryWeapon);
  gunNumber = Weapon();
  if (!WeaponCatalogue::Find(gunNumber)) return;  // never store a number that no weapon has
  // Weapon 7 goes to the primary slot and weapon 11 to the secondary, leaving the other slot
  // alone.
  PlayerPrefs::SetInt(gunNumber <= 10 ? keys::kPrimaryWeapon : keys::kSecondaryWeapon, gunNumber);
  Show(equiped, true);
  Show(equip, false);
}

void WeaponUpgradation::OnBack() {
  Click();
  Show(weaponUpPanel, false);
  Show(weaponBuyPanel, true);
}

void WeaponUpgradation::EnergyBuy() {
  Click();
  Show(energyBuy, true);
}

// ---------------------------------------------------------------- arrows

void WeaponUpgradation::OnLeft() {
  Browse(-1);
}
void WeaponUpgradation::OnRight() {
  Browse(+1);
}

void WeaponUpgradation::Browse(int step) {
  Click();
  const int next = NeighbourOwned(Weapon(), step);
  if (next == 0) {
    // Nothing owned lies that way: the pressed arrow goes and the weapon stays. arrowsShownFor is
    // unchanged, so Update does not lay the arrows out again.
    Show(step < 0 ? left : right, false);
    return;
  }
  // Stored before isBought and RunSelectedTab, which read the weapon from there and would
  // otherwise answer for the old one.
  PlayerPrefs::SetInt(keys::kRifle, next);
  ShowArrows(next);
  if (isBought()) {
    bought = false;
    ShowStats(next);
    ShowEquipState(next);
    RunSelectedTab();
  }
}

void WeaponUpgradation::ShowArrows(int weapon) {
  arrowsShownFor = weapon;
  // An arrow shows while an owned weapon lies on its side, so the first owned weapon has no left
  // arrow and the last no right one.
  Show(left, NeighbourOwned(weapon, -1) != 0);
  Show(right, NeighbourOwned(weapon, +1) != 0);
  if (const WeaponCatalogue::Row* row = WeaponCatalogue::Find(weapon)) {
    menu::SetText(GunName, NameOf(*row));
    constexpr std::string_view kClassNames[] = {"Assualt", "Shotgun", "Sniper"};
    // Indexed by the numeric value of weaponClass: a new class needs its name at the matching
    // position, or the read runs past the array.
    menu::SetText(gunType, std::string(kClassNames[static_cast<int>(row->weaponClass)]));
  }
}

// The catalogue's name; weapon 1's label is scene content, the name of its model in the preview.
std::string WeaponUpgradation::NameOf(const WeaponCatalogue::Row& row) const {
  // The fallback gives an empty name when gun1, its WeaponSelection, the preview slot or the model
  // is missing.
  if (!row.name.empty()) return std::string(row.name);
  const GameObject* g = gun1.Get();
  const auto* preview = g ? g->GetComponent<WeaponSelection>() : nullptr;
  const std::optional<int> slot = WeaponCatalogue::PreviewSlot(row.number);
  if (!preview || !slot) return {};
  const GameObject* model = menu::At(preview->weapons, *slot);
  return model ? model->name : std::string{};
}

void WeaponUpgradation::Click() {
  menu::Play(cam, clickSound);
}

namespace {
// Registration happens as this constant is initialised. Members are found by these strings, so
// renaming one in C++ must leave its string alone. CostShow and Cost are bound to their text
// forms, which split one argument string into typed values.
const bool bound = engine::Bind<WeaponUpgradation>("WeaponUpgradation")
                       .Field("cashCount", &WeaponUpgradation::cashCount)
                       .Field("goldCount", &WeaponUpgradation::goldCount)
                       .Field("energyCount", &WeaponUpgradation::energyCount)
                       .Field("damageRate", &WeaponUpgradation::damageRate)
                       .Field("burstRate", &WeaponUpgradation::burstRate)
                       .Field("bulletsRate", &WeaponUpgradation::bulletsRate)
                       .Field("rangeRate", &WeaponUpgradation::rangeRate)
                       .Field("damageBar", &WeaponUpgradation::damageBar)
                       .Field("burstBar", &WeaponUpgradation::burstBar)
                       .Field("bulletsBar", &WeaponUpgradation::bulletsBar)
                       .Field("rangeBar", &WeaponUpgradation::rangeBar)
                       .Field("damageP", &WeaponUpgradation::damageP)
                       .Field("burstP", &WeaponUpgradation::burstP)
                       .Field("bulletsP", &WeaponUpgradation::bulletsP)
                       .Field("rangeP", &WeaponUpgradation::rangeP)
                       .Field("canDamage", &WeaponUpgradation::canDamage)
                       .Field("canBurst", &WeaponUpgradation::canBurst)
                       .Field("canBullets", &WeaponUpgradation::canBullets)
                       .Field("canRange", &WeaponUpgradation::canRange)
                       .Field("buyUpgrade", &WeaponUpgradation::buyUpgrade)
                       .Field("fullyUpgraded", &WeaponUpgradation::fullyUpgraded)
                       .Field("cash", &WeaponUpgradation::cash)
                       .Field("gold", &WeaponUpgradation::gold)
                       .Field("cashRate", &WeaponUpgradation::cashRate)
                       .Field("goldRate", &WeaponUpgradation::goldRate)
                       .Field("equip", &WeaponUpgradation::equip)
                       .Field("equiped", &WeaponUpgradation::equiped)
                       .Field("particleEffect", &WeaponUpgradation::particleEffect)
                       .Field("weaponUpPanel", &WeaponUpgradation::weaponUpPanel)
                       .Field("weaponBuyPanel", &WeaponUpgradation::weaponBuyPanel)
                       .Field("energyBuy", &WeaponUpgradation::energyBuy)
                       .Field("gun1", &WeaponUpgradation::gun1)
                       .Field("gun2", &WeaponUpgradation::gun2)
                       .Field("cam", &WeaponUpgradation::cam)
                       .Field("clickSound", &WeaponUpgradation::clickSound)
                       .Field("left", &WeaponUpgradation::left)
                       .Field("right", &WeaponUpgradation::right)
                       .Field("GunName", &WeaponUpgradation::GunName)
                       .Field("gunType", &WeaponUpgradation::gunType)
                       .Field("energyTime", &WeaponUpgradation::energyTime)
                       .Field("damageB", &WeaponUpgradation::damageB)
                       .Field("burstB", &WeaponUpgradation::burstB)
                       .Field("bulletsB", &WeaponUpgradation::bulletsB)
                       .Field("rangeB", &WeaponUpgradation::rangeB)
                       .Field("damageSelect", &WeaponUpgradation::damageSelect)
                       .Field("burstSelect", &WeaponUpgradation::burstSelect)
                       .Field("bulletsSelect", &WeaponUpgradation::bulletsSelect)
                       .Field("rangeSelect", &WeaponUpgradation::rangeSelect)
                       .Field("main1", &WeaponUpgradation::main1)
                       .Field("main2", &WeaponUpgradation::main2)
                       .Field("fullEne", &WeaponUpgradation::fullEne)
                       .Field("level", &WeaponUpgradation::level)
                       .Field("secondaryNum", &WeaponUpgradation::secondaryNum)
                       .Field("bought", &WeaponUpgradation::bought)
                       .Field("gunNumber", &WeaponUpgradation::gunNumber)
                       .Field("primaryNum", &WeaponUpgradation::primaryNum)
                       .Handler("OnDamage", &WeaponUpgradation::OnDamage)
                       .Handler("OnBurst", &WeaponUpgradation::OnBurst)
                       .Handler("OnBullets", &WeaponUpgradation::OnBullets)
                       .Handler("OnRange", &WeaponUpgradation::OnRange)
                       .Handler("OnUpgrade", &WeaponUpgradation::OnUpgrade)
                       .Handler("OnEquip", &WeaponUpgradation::OnEquip)
                       .Handler("OnBack", &WeaponUpgradation::OnBack)
                       .Handler("EnergyBuy", &WeaponUpgradation::EnergyBuy)
                       .Handler("OnLeft", &WeaponUpgradation::OnLeft)
                       .Handler("OnRight", &WeaponUpgradation::OnRight)
                       .Operation("isBought", &WeaponUpgradation::isBought)
                       .Operation("CostShow", &WeaponUpgradation::CostShowText)
                       .Operation("Cost", &WeaponUpgradation::CostText)
                       .Operation("waitEffect", &WeaponUpgradation::waitEffect);
}  // namespace

}  // namespace gz
