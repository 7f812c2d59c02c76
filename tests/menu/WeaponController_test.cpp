/*
 * Checks the weapon shop: buying, equipping, the cards' markers, the tabs and the way to the
 * upgrade screen. A weapon is known by its number, and its ownership is stored under a name:
 * rifles count from 1, shotguns from 11 and sniper rifles from 21, so "shot7" is 17. A rifle fills
 * "PrimaryWeapon", while shotguns and sniper rifles share "SecondaryWeapon". The card arrays count
 * from 0 within each kind, so sniper 22 sits at index 1.
 */
#include "menu/WeaponController.h"

#include <gtest/gtest.h>

#include "support/MenuFixture.h"

namespace gz::test {
namespace {

class WeaponControllerTest : public MenuFixture {
 protected:
  // Opens the shop from the menu, as its button does. The cards take their state from the stored
  // keys, so a test sets ownership before calling this.
  WeaponController& OpenShop() {
    if (Int("pri") != -1) AfterFirstStart();
    MainMenuUI& m = LoadMenu();
    Press(m, &MainMenuUI::OnShop);
    return *WeaponController::m_Instance->Get();
  }
};

// A purchase to try: the handler, the balance it draws on, the price, the key that records
// ownership and the weapon's number.
struct BuyCase {
  void (WeaponController::*handler)();
  const char* currency;
  int price;
  const char* ownershipKey;
  int weapon;
};
class Buying : public WeaponControllerTest, public ::testing::WithParamInterface<BuyCase> {};

// A balance equal to the price buys and leaves 0; one short buys nothing and writes nothing.
TEST_P(Buying, TheExactPriceBuysAndOneShortBuysNothing) {
  const BuyCase& c = GetParam();
  SetInt(c.currency, c.price - 1);
  WeaponController& shop = OpenShop();
  // Opening the shop may have played sounds; only those of the purchase are to count.
  ClearSounds();
  Press(shop, c.handler);
  EXPECT_EQ(Int(c.currency), c.price - 1);
  EXPECT_EQ(Int(c.ownershipKey), 0);
  EXPECT_FALSE(Played(shop.bonusSound));
  EXPECT_EQ(EventCount("buy_guns"), 0);

  // The balance changes while the shop stays open, so the handler has to read it at the press and
  // not remember the one it opened with.
  SetInt(c.currency, c.price);
  const std::string n = std::to_string(c.weapon);
  // A leftover value from before the purchase. Buying has to put it back to 0, so that the new
  // weapon does not start with it.
  SetInt("R" + n + "D", 4);
  Press(shop, c.handler);
  EXPECT_EQ(Int(c.currency), 0);
  EXPECT_EQ(Int(c.ownershipKey), 1);
  EXPECT_EQ(Int("R" + n + "D"), 0);
  EXPECT_TRUE(platform::engine::PlayerPrefs::HasKey("R" + n + "Bu"));
  EXPECT_TRUE(Played(shop.bonusSound));
  EXPECT_EQ(EventCount("buy_guns"), 1);
  // Buying does not equip: the starting weapons 1 and 11 stay in place.
  EXPECT_EQ(Int("PrimaryWeapon"), 1);
  EXPECT_EQ(Int("SecondaryWeapon"), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, Buying,
    ::testing::Values(BuyCase{&WeaponController::Rifle2Buy_AK47, "cash", 3750, "rifle2", 2},
                      BuyCase{&WeaponController::Rifle7Buy_M4A1, "gold", 1200, "rifle7", 7},
                      BuyCase{&WeaponController::Shot4Buy_M870, "cash", 11520, "shot4", 14},
                      BuyCase{&WeaponController::NewBuyShots_XM1014, "gold", 282, "shot7", 17},
                      BuyCase{&WeaponController::Sniper2Buy_M107, "cash", 28800, "sniper2", 22},
                      BuyCase{&WeaponController::Sniper4Buy_AWP, "gold", 7200, "sniper4", 24}));

TEST_F(WeaponControllerTest, CardsShowOwnedAndEquippedWeapons) {
  AfterFirstStart();
  // "rifle4" is index 3 on the cards, and "sniper3" is weapon 23 at index 2.
  SetInt("rifle4", 1);
  SetInt("sniper3", 1);
  SetInt("SecondaryWeapon", 23);
  WeaponController& shop = OpenShop();
  EXPECT_FALSE(shop.rifleBuy[3]->activeSelf());
  EXPECT_TRUE(shop.rifleEquip[3]->activeSelf());
  EXPECT_TRUE(shop.rifleUpgrade[3]->activeSelf());
  EXPECT_TRUE(shop.rifleEquiped[0]->activeSelf());
  EXPECT_TRUE(shop.rifleBuy[1]->activeSelf());  // not owned: the scene's buy button
  EXPECT_TRUE(shop.sniperEquiped[2]->activeSelf());
  // The first shotgun is owned, but 23 holds the secondary place, so its card offers to equip it.
  EXPECT_TRUE(shop.shotEquip[0]->activeSelf());
  EXPECT_FALSE(shop.shotEquiped[0]->activeSelf());
}

// A shotgun and a sniper rifle share the secondary place: one marker across both tabs.
TEST_F(WeaponControllerTest, EquippingTwentyTwoOverElevenMovesTheMarkerAcrossTabs) {
  SetInt("sniper2", 1);
  WeaponController& shop = OpenShop();
  // Makes sure the marker starts on weapon 11; otherwise its absence later would prove nothing.
  ASSERT_TRUE(shop.shotEquiped[0]->activeSelf());
  Press(shop, &WeaponController::NewEquipWeapon, 22);
  EXPECT_EQ(Int("SecondaryWeapon"), 22);
  EXPECT_FALSE(shop.shotEquiped[0]->activeSelf());
  EXPECT_TRUE(shop.shotEquip[0]->activeSelf());
  EXPECT_TRUE(shop.sniperEquiped[1]->activeSelf());
  EXPECT_FALSE(shop.sniperEquip[1]->activeSelf());
  EXPECT_FALSE(shop.sniperEquip[0]->activeSelf());  // not owned: no equip button appears
}

TEST_F(WeaponControllerTest, EquippingSixHidesEveryOtherRiflesMarker) {
  for (const char* key : {"rifle3", "rifle6"}) SetInt(key, 1);
  WeaponController& shop = OpenShop();
  Press(shop, &WeaponController::NewEquipWeapon, 3);
  // Equipping 3 in between puts a marker on a second card. The loop then checks that both the
  // starting rifle and rifle 3 have lost theirs and offer to be equipped again.
  Press(shop, &WeaponController::NewEquipWeapon, 6);
  EXPECT_EQ(Int("PrimaryWeapon"), 6);
  for (int i : {0, 2}) {
    EXPECT_FALSE(shop.rifleEquiped[static_cast<std::size_t>(i)]->activeSelf()) << i;
    EXPECT_TRUE(shop.rifleEquip[static_cast<std::size_t>(i)]->activeSelf()) << i;
  }
  EXPECT_TRUE(shop.rifleEquiped[5]->activeSelf());
}

// A number without a weapon is never equipped; the upgrade screen still opens on it, where it
// shows as not owned.
TEST_F(WeaponControllerTest, NumbersWithoutAWeaponAreNotEquippedButOpenTheUpgradeScreen) {
  WeaponController& shop = OpenShop();
  // 0 lies below the first rifle; 9, 18 and 31 lie past the numbers in use for rifles, shotguns
  // and sniper rifles.
  for (int number : {0, 9, 18, 31}) {
    Press(shop, &WeaponController::NewEquipWeapon, number);
    EXPECT_EQ(Int("PrimaryWeapon"), 1) << number;
    EXPECT_EQ(Int("SecondaryWeapon"), 11) << number;
    Press(shop, &WeaponController::NewUpgradeWeapon, number);
    EXPECT_EQ(Int("Rifle"), number);
    EXPECT_TRUE(Active(shop.RupgradePanel)) << number;
    EXPECT_FALSE(Active(shop.weaponBuyPanel)) << number;
    EXPECT_FALSE(Find<WeaponUpgradation>().isBought()) << number;
    // Returns to the shop, so that the next number again has to open the upgrade screen itself.
    Press(shop, &WeaponController::OnBackUpgrade);
  }
}

TEST_F(WeaponControllerTest, TabsShowOnePairAndTheUpgradeOpensOnTheWeapon) {
  WeaponController& shop = OpenShop();
  Press(shop, &WeaponController::OnSniper);
  EXPECT_TRUE(Active(shop.snipers));
  EXPECT_TRUE(Active(shop.sniper2));
  // A tab consists of two objects that switch together, so the other four tabs make eight that
  // must be off.
  for (const auto* other : {&shop.rifles, &shop.shots, &shop.packages, &shop.freeMoneyPanel, &shop.rifles2,
                            &shop.shot2, &shop.packages2, &shop.freemoney2})
    EXPECT_FALSE(Active(*other));
  Press(shop, &WeaponController::NewUpgradeWeapon, 11);
  // "Rifle" carries the number of whichever weapon is being upgraded, here a shotgun.
  EXPECT_EQ(Int("Rifle"), 11);
  EXPECT_TRUE(Active(shop.RupgradePanel));
  EXPECT_FALSE(Active(shop.weaponBuyPanel));
  Press(shop, &WeaponController::OnBackUpgrade);
  EXPECT_TRUE(Active(shop.weaponBuyPanel));
  EXPECT_FALSE(Active(shop.weaponUpgrade));
  Press(shop, &WeaponController::OnEnergy);
  EXPECT_TRUE(Active(shop.energyPanel));
}

}  // namespace
}  // namespace gz::test
