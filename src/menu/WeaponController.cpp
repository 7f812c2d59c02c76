// WeaponController: the shop side — tabs, buying, card layout, equipping and opening an upgrade.
#include "menu/WeaponController.h"

#include <fmt/format.h>

#include "ads/AdConfig.h"
#include "ads/EventNames.h"
#include "menu/MenuUi.h"
#include "menu/WeaponUpgradation.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {
namespace {
using engine::GameObject;
using engine::PlayerPrefs;
using menu::Show;
using menu::ShowAt;

// Both limits are inclusive: 7 is a primary weapon, 17 and 24 are secondary ones. NewEquipWeapon
// goes by these numbers but CheckGunHave by the weapon class, so the catalogue's numbers and
// classes have to agree.
constexpr int kLastPrimary = 10;    // equip: up to here the number is an assault rifle
constexpr int kLastSecondary = 30;  // and up to here a shotgun or sniper rifle

// The card of a weapon: its index in its class's button lists.
int CardIndex(const WeaponCatalogue::Row& row) {
  // Each class numbers its weapons from its own base, 1, 11 or 21, while its button lists start at
  // 0: rifle 3 is card 2, shotgun 12 is card 1, sniper rifle 24 is card 3. NewEquipWeapon adds the
  // same bases back, so a change here needs one there.
  switch (row.weaponClass) {
    case WeaponClass::AssaultRifle:
      return row.number - 1;
    case WeaponClass::Shotgun:
      return row.number - 11;
    case WeaponClass::SniperRifle:
      return row.number - 21;
  }
  // Reached only by a class value outside the three cases; -1 is the index of no card.
  return -1;
}

// Everything that is not gold comes out as cash, None included, which is why Buy turns None away
// before it calls this.
progress::Currency WalletCurrency(Currency currency) {
  return currency == Currency::Gold ? progress::Currency::Gold : progress::Currency::Cash;
}

}  // namespace

void WeaponController::Start() {
  // The reference is taken only while it is empty, so a second controller does not displace a live
  // first one.
  if (!m_Instance.Get()) m_Instance = engine::Ref<WeaponController>(this);
  cam = menu::FindMainCamera();
  ShowBalances();
  CheckGunHave();
}

void WeaponController::Update() {
  // Repeated each frame, so that money spent or gained elsewhere shows here without a call to this
  // class.
  ShowBalances();
  // Weapons also come from the chests and the reward strip, and the upgrade screen equips too:
  // laid out once, a card would go on offering an owned weapon, and a second purchase would
  // charge for it again and wipe its upgrades.
  CheckGunHave();
}

void WeaponController::ShowBalances() {
  menu::ShowCount(cash, keys::kCash);
  menu::ShowCount(gold, keys::kGold);
  menu::ShowCount(energy, keys::kEnergy);
}

void WeaponController::Click() {
  menu::Play(cam, clickSound);
}

// ---------------------------------------------------------------- cards

void WeaponController::CheckGunHave() {
  // Shotguns and sniper rifles share the one secondary key, so at most one marker is lit across
  // those two classes.
  const int primary = PlayerPrefs::GetInt(keys::kPrimaryWeapon);
  const int secondary = PlayerPrefs::GetInt(keys::kSecondaryWeapon);
  for (const WeaponCatalogue::Row& row : WeaponCatalogue::kWeapons) {
    // The pass works one way: it hides the buy button of an owned weapon but never brings one
    // back.
    if (PlayerPrefs::GetInt(row.ownershipKey) <= 0) continue;  // not owned: the card keeps its scene state
    const bool isRifle = row.weaponClass == WeaponClass::AssaultRifle;
    const bool isShot = row.weaponClass == WeaponClass::Shotgun;
    // One card index serves all four lists of a class, so the lists must hold their cards in the
    // same order.
    const auto& buy = isRifle ? rifleBuy : isShot ? shotBuy : sniperBuy;
    const auto& equip = isRifle ? rifleEquip : isShot ? shotEquip : sniperEquip;
    const auto& equiped = isRifle ? rifleEquiped : isShot ? shotEquiped : sniperEquiped;
    const auto& upgrade = isRifle ? rifleUpgrade : isShot ? shotUpgrade : sniperUpgrade;
    const int card = CardIndex(row);
    ShowAt(buy, card, false);
    ShowAt(upgrade, card, true);
    // With shotgun 12 as the secondary weapon, its card shows the marker and hides the equip
    // button, while each other owned shotgun and sniper rifle shows its equip button.
    const bool equipped = row.number == (isRifle ? primary : secondary);
    ShowAt(equip, card, !equipped);
    ShowAt(equiped, card, equipped);
  }
}

// ---------------------------------------------------------------- tabs

void WeaponController::SelectTab(const engine::Ref<GameObject>& content,
                                 const engine::Ref<GameObject>& highlight) {
  Click();
  // The test compares addresses, not the objects referred to, so a caller must pass the member
  // itself. A copy of the reference would match none of the five and leave every tab hidden.
  for (const auto* tab : {&rifles, &shots, &snipers, &packages, &freeMoneyPanel}) Show(*tab, tab == &content);
  for (const auto* tab : {&rifles2, &shot2, &sniper2, &packages2, &freemoney2}) Show(*tab, tab == &highlight);
}

void WeaponController::OnRifle() {
  SelectTab(rifles, rifles2);
}
void WeaponController::OnShotGuns() {
  SelectTab(shots, shot2);
}
void WeaponController::OnSniper() {
  SelectTab(snipers, sniper2);
}
void WeaponController::OnPackages() {
  SelectTab(packages, packages2);
}
void WeaponController::OnFreeMoney() {
  SelectTab(freeMoneyPanel, freemoney2);
  // Index 0 goes with the coin time and index 1 with the cash time; both are read afresh each time
  // the tab is opened.
  UpdateText(0, PlayerPrefs::GetInt(keys::kGetFreeCoinTime));
  UpdateText(1, PlayerPrefs::GetInt(keys::kGetFreeCashTime));
}

// ---------------------------------------------------------------- buying

void WeaponController::Buy(int weapon) {
  Click();
  // A number without a catalogue row, or a row priced in no currency, ends here with only the
  // click sound.
  const WeaponCatalogue::Row* row = WeaponCatalogue::Find(weapon);
  if (!row || row->currency == Currency::None) return;
  // A short balance buys nothing and writes nothing.
  if (!progress::Wallet{}.Spend(WalletCurrency(row->currency), row->price, progress::Reason::Weapon)) return;
  // From here on the price has been paid, so nothing below may return early: the ownership and
  // upgrade keys must still be written to complete the purchase.
  menu::Play(cam, bonusSound);
  const bool isRifle = row->weaponClass == WeaponClass::AssaultRifle;
  const bool isShot = row->weaponClass == WeaponClass::Shotgun;
  const int card = CardIndex(*row);
  // The card changes at once, without waiting for the next CheckGunHave, which reaches the same
  // state from the ownership key.
  ShowAt(isRifle ? rifleBuy : isShot ? shotBuy : sniperBuy, card, false);
  ShowAt(isRifle ? rifleUpgrade : isShot ? shotUpgrade : sniperUpgrade, card, true);
  PlayerPrefs::SetInt(row->ownershipKey, 1);
  // A bought weapon starts at level 0 in all four upgrades, whatever these keys held before.
  for (const auto& key : {WeaponCatalogue::DamageKey(weapon), WeaponCatalogue::BurstKey(weapon),
                          WeaponCatalogue::MagazineKey(weapon), WeaponCatalogue::RangeKey(weapon)})
    PlayerPrefs::SetInt(key, 0);
  // Buying does not equip: the card offers its equip button, and the saved primary and secondary
  // weapons stay as they are.
  ShowAt(isRifle ? rifleEquip : isShot ? shotEquip : sniperEquip, card, true);
  AdConfig::Instance()->RecordGameLevel("", std::string(events::kBuyGuns), 0);
}

// These handlers pass the catalogue number, which equals the number in the name for rifles only.
// The shotgun and sniper names count within their own class.
void WeaponController::Rifle2Buy_AK47() {
  Buy(2);
}
void WeaponController::Rifle3Buy_FAMAS() {
  Buy(3);
}
void WeaponController::Rifle4Buy_GALIL() {
  Buy(4);
}
void WeaponController::Rifle5Buy_Vector() {
  Buy(5);
}
void WeaponController::Rifle6Buy_RPD() {
  Buy(6);
}
void WeaponController::Rifle7Buy_M4A1() {
  Buy(7);
}
// For shotguns the number is 10 more than the one in the name, so Shot2 buys weapon 12.
void WeaponController::Shot2Buy_M1014A() {
  Buy(12);
}
void WeaponController::Shot3Buy_M1014B() {
  Buy(13);
}
void WeaponController::Shot4Buy_M870() {
  Buy(14);
}
void WeaponController::Shot5Buy_M870A() {
  Buy(15);
}
void WeaponController::Shot6Buy_M870B() {
  Buy(16);
}
void WeaponController::NewBuyShots_XM1014() {
  Buy(17);
}
// For sniper rifles the number is 20 more than the one in the name, so Sniper1 buys weapon 21.
void WeaponController::Sniper1Buy_M82A1() {
  Buy(21);
}
void WeaponController::Sniper2Buy_M107() {
  Buy(22);
}
void WeaponController::Sniper3Buy_AWM() {
  Buy(23);
}
void WeaponController::Sniper4Buy_AWP() {
  Buy(24);
}

// ---------------------------------------------------------------- equipping and upgrades

void WeaponController::NewEquipWeapon(int index) {
  Click();
  // Only the cards' own numbers: a number that no weapon has would be stored as the equipped weapon.
  if (!WeaponCatalogue::Find(index)) return;
  // Over the owned cards (buy button hidden): the chosen one shows its marker, the others their
  // equip button.
  const auto mark = [index](const auto& buy, const auto& equip, const auto& equiped, int first) {
    for (int i = 0; i < static_cast<int>(buy.size()); ++i) {
      const GameObject* b = buy[static_cast<std::size_t>(i)].Get();
      // A card counts as owned when its buy button is hidden or absent, so this relies on
      // CheckGunHave or Buy having hidden it first. Cards still for sale are passed over, or they
      // would show an equip button beside the buy button.
      if (b && b->activeSelf()) continue;
      // Turns the card index back into the weapon number: card 2 with first 11 is weapon 13.
      const bool chosen = i + first == index;
      ShowAt(equip, i, !chosen);
      ShowAt(equiped, i, chosen);
    }
  };
  // This branch returns before the secondary key is written, so equipping a rifle leaves the
  // shotgun or sniper rifle in place.
  if (index <= kLastPrimary) {
    mark(rifleBuy, rifleEquip, rifleEquiped, 1);
    PlayerPrefs::SetInt(keys::kPrimaryWeapon, index);
    return;
  }
  if (index <= kLastSecondary) {
    // A shotgun and a sniper rifle share the secondary place: one marker across both tabs.
    mark(shotBuy, shotEquip, shotEquiped, 11);
    // If 22 is chosen after 12, the shotgun pass finds no match and returns card 1 to its equip
    // button, while this pass marks sniper card 1. With one pass alone, the two tabs could
    // disagree until the next CheckGunHave.
    mark(sniperBuy, sniperEquip, sniperEquiped, 21);
  }
  // The saved number is the lasting result; CheckGunHave lays out the same markers from it on the
  // next Update.
  PlayerPrefs::SetInt(keys::kSecondaryWeapon, index);
  engine::Log::Info(fmt::format("PrimaryWeapon: {} SecondaryWeapon: {}",
                                PlayerPrefs::GetInt(keys::kPrimaryWeapon),
                                PlayerPrefs::GetInt(keys::kSecondaryWeapon)));
}

void WeaponController::NewUpgradeWeapon(int index) {
  Click();
  // Any number opens the screen: one with no weapon shows as not owned there and buys nothing.
  PlayerPrefs::SetInt(keys::kRifle, index);
  // The number is saved under kRifle whatever the weapon's class, and before the panel is shown,
  // so a read made on opening finds the new choice and not the last one.
  Show(RupgradePanel, true);
  Show(weaponBuyPanel, false);
}

void WeaponController::OnBackUpgrade() {
  Click();
  Show(weaponBuyPanel, true);
  Show(weaponUpgrade, false);
}

void WeaponController::OnBackBuy() {
  Click();
  Show(weaponBuyPanel, false);
  // The object or its component may be missing; then only the shop panel is closed.
  if (GameObject* g = weaponUpgrade.Get())
    if (auto* upgrade = g->GetComponent<WeaponUpgradation>()) {
      Show(upgrade->gun1, true);
      Show(upgrade->gun2, true);
    }
}

void WeaponController::OnEnergy() {
  Click();
  Show(energyPanel, true);
}

namespace {
// The quoted names are plain text that the compiler does not compare with the members, so a
// renamed or added member needs its line here changed by hand.
const bool bound = engine::Bind<WeaponController>("WeaponController")
                       .Static("m_Instance", [] { return &WeaponController::m_Instance; })
                       .Field("rifles", &WeaponController::rifles)
                       .Field("shots", &WeaponController::shots)
                       .Field("snipers", &WeaponController::snipers)
                       .Field("packages", &WeaponController::packages)
                       .Field("freeMoneyPanel", &WeaponController::freeMoneyPanel)
                       .Field("rifles2", &WeaponController::rifles2)
                       .Field("shot2", &WeaponController::shot2)
                       .Field("sniper2", &WeaponController::sniper2)
                       .Field("packages2", &WeaponController::packages2)
                       .Field("freemoney2", &WeaponController::freemoney2)
                       .Field("energyPanel", &WeaponController::energyPanel)
                       .Field("weaponBuyPanel", &WeaponController::weaponBuyPanel)
                       .Field("RupgradePanel", &WeaponController::RupgradePanel)
                       .Field("weaponUpgrade", &WeaponController::weaponUpgrade)
                       .Field("rifleBuy", &WeaponController::rifleBuy)
                       .Field("rifleEquip", &WeaponController::rifleEquip)
                       .Field("rifleEquiped", &WeaponController::rifleEquiped)
                       .Field("rifleUpgrade", &WeaponController::rifleUpgrade)
                       .Field("shotBuy", &WeaponController::shotBuy)
                       .Field("shotEquip", &WeaponController::shotEquip)
                       .Field("shotEquiped", &WeaponController::shotEquiped)
                       .Field("shotUpgrade", &WeaponController::shotUpgrade)
                       .Field("sniperBuy", &WeaponController::sniperBuy)
                       .Field("sniperEquip", &WeaponController::sniperEquip)
                       .Field("sniperEquiped", &WeaponController::sniperEquiped)
                       .Field("sniperUpgrade", &WeaponController::sniperUpgrade)
                       .Field("cash", &WeaponController::cash)
                       .Field("gold", &WeaponController::gold)
                       .Field("energy", &WeaponController::energy)
                       .Field("cam", &WeaponController::cam)
                       .Field("clickSound", &WeaponController::clickSound)
                       .Field("bonusSound", &WeaponController::bonusSound)
                       .Field("FreeCoinTime", &WeaponController::FreeCoinTime)
                       .Field("FreeCashTime", &WeaponController::FreeCashTime)
                       .Field("FreeCoinTimer", &WeaponController::FreeCoinTimer)
                       .Field("FreeCashTimer", &WeaponController::FreeCashTimer)
                       .Field("FresherTimer", &WeaponController::FresherTimer)
                       .Field("LuxuryTimer", &WeaponController::LuxuryTimer)
                       .Field("GetFreeCoinBtn", &WeaponController::GetFreeCoinBtn)
                       .Field("GetFreeCashBtn", &WeaponController::GetFreeCashBtn)
                       .Field("GetFreeFresherBtn", &WeaponController::GetFreeFresherBtn)
                       .Field("GetFreeLuxuryBtn", &WeaponController::GetFreeLuxuryBtn)
                       .Field("rewardedPanel", &WeaponController::rewardedPanel)
                       .Field("fresher", &WeaponController::fresher)
                       .Field("elite", &WeaponController::elite)
                       .Field("particles", &WeaponController::particles)
                       .Handler("OnRifle", &WeaponController::OnRifle)
                       .Handler("OnShotGuns", &WeaponController::OnShotGuns)
                       .Handler("OnSniper", &WeaponController::OnSniper)
                       .Handler("OnPackages", &WeaponController::OnPackages)
                       .Handler("OnFreeMoney", &WeaponController::OnFreeMoney)
                       .Handler("Rifle2Buy_AK47", &WeaponController::Rifle2Buy_AK47)
                       .Handler("Rifle3Buy_FAMAS", &WeaponController::Rifle3Buy_FAMAS)
                       .Handler("Rifle4Buy_GALIL", &WeaponController::Rifle4Buy_GALIL)
                       .Handler("Rifle5Buy_Vector", &WeaponController::Rifle5Buy_Vector)
                       .Handler("Rifle6Buy_RPD", &WeaponController::Rifle6Buy_RPD)
                       .Handler("Rifle7Buy_M4A1", &WeaponController::Rifle7Buy_M4A1)
                       .Handler("Shot2Buy_M1014A", &WeaponController::Shot2Buy_M1014A)
                       .Handler("Shot3Buy_M1014B", &WeaponController::Shot3Buy_M1014B)
                       .Handler("Shot4Buy_M870", &WeaponController::Shot4Buy_M870)
                       .Handler("Shot5Buy_M870A", &WeaponController::Shot5Buy_M870A)
                       .Handler("Shot6Buy_M870B", &WeaponController::Shot6Buy_M870B)
                       .Handler("NewBuyShots_XM1014", &WeaponController::NewBuyShots_XM1014)
                       .Handler("Sniper1Buy_M82A1", &WeaponController::Sniper1Buy_M82A1)
                       .Handler("Sniper2Buy_M107", &WeaponController::Sniper2Buy_M107)
                       .Handler("Sniper3Buy_AWM", &WeaponController::Sniper3Buy_AWM)
                       .Handler("Sniper4Buy_AWP", &WeaponController::Sniper4Buy_AWP)
                       .Handler("NewEquipWeapon", &WeaponController::NewEquipWeapon)
                       .Handler("NewUpgradeWeapon", &WeaponController::NewUpgradeWeapon)
                       .Handler("OnBackUpgrade", &WeaponController::OnBackUpgrade)
                       .Handler("OnBackBuy", &WeaponController::OnBackBuy)
                       .Handler("OnEnergy", &WeaponController::OnEnergy)
                       .Operation("CheckGunHave", &WeaponController::CheckGunHave);
}  // namespace

}  // namespace gz
