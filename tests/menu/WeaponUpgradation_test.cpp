/*
 * Checks the price tables directly through upgrades::PriceOf, then the upgrade screen through
 * button presses on a loaded menu. The screen tests store levels, balances and ownership as
 * integers first, then OpenUpgrade walks through the main menu and the shop to reach the screen
 * for one weapon. From there they press the handlers and compare two things: what the labels and
 * markers show, and what the stored keys hold. Both matter, since a screen can show a corrected
 * value while the key keeps the raw one.
 */
#include "menu/WeaponUpgradation.h"

#include <gtest/gtest.h>

#include "support/MenuFixture.h"

namespace gz::test {
namespace {
using upgrades::Stat;

class WeaponUpgradationTest : public MenuFixture {
 protected:
  // The shop and the upgrade screen opened on `weapon`, owned.
  WeaponUpgradation& OpenUpgrade(int weapon, const std::string& ownershipKey) {
    AfterFirstStart();
    // Ownership is stored before the menu loads, so the shop and the screen see an owned weapon
    // from the start. Tests store their levels and balances before calling this for the same
    // reason.
    SetInt(ownershipKey, 1);
    MainMenuUI& m = LoadMenu();
    Press(m, &MainMenuUI::OnShop);
    WeaponController& shop = *WeaponController::m_Instance->Get();
    Press(shop, &WeaponController::NewUpgradeWeapon, weapon);
    // A frame passes between the press and the lookup, so the opened screen has run once before a
    // test reads its labels.
    Frames(1);
    return Find<WeaponUpgradation>();
  }
};

struct PriceCase {
  int weapon;
  Stat stat;
  // Index 0 holds level 1, so weapon 1's damage at level 4 is prices[3], 259 gold.
  std::array<int, 5> prices;
};
class Prices : public ::testing::TestWithParam<PriceCase> {};

// A sample of the three tables at every level: levels 1-3 in cash, 4 and 5 in gold.
TEST_P(Prices, EveryLevelOfTheTable) {
  const PriceCase& c = GetParam();
  for (int level = 1; level <= 5; ++level) {
    const auto price = upgrades::PriceOf(c.weapon, c.stat, level);
    ASSERT_TRUE(price) << level;
    EXPECT_EQ(price->amount, c.prices[static_cast<std::size_t>(level - 1)]) << level;
    EXPECT_EQ(price->currency, level <= 3 ? Currency::Cash : Currency::Gold) << level;
  }
  // Levels outside 1 to 5 give an empty result, not the price of the nearest level.
  EXPECT_FALSE(upgrades::PriceOf(c.weapon, c.stat, 0));
  EXPECT_FALSE(upgrades::PriceOf(c.weapon, c.stat, 6));
}

// The expected prices are written out because no single growth factor fits every row: weapon 1's
// damage goes 1500, 1800, 2160, a fifth more each time, while weapon 21's magazine goes 1800,
// 2592, 2592.
INSTANTIATE_TEST_SUITE_P(Tables, Prices,
                         ::testing::Values(PriceCase{1, Stat::Damage, {1500, 1800, 2160, 259, 310}},
                                           PriceCase{7, Stat::Damage, {6000, 7200, 8640, 1036, 1243}},
                                           PriceCase{16, Stat::Damage, {9600, 11520, 13824, 1658, 1989}},
                                           PriceCase{24, Stat::Damage, {36000, 43200, 51840, 6220, 7464}},
                                           PriceCase{2, Stat::Magazine, {937, 1125, 1350, 162, 194}},
                                           PriceCase{12, Stat::Magazine, {1680, 2016, 2419, 290, 348}},
                                           PriceCase{21, Stat::Magazine, {1800, 2592, 2592, 311, 373}},
                                           PriceCase{23, Stat::Magazine, {12600, 18144, 18144, 2177, 2612}},
                                           PriceCase{4, Stat::Range, {1968, 2362, 2835, 339, 407}},
                                           PriceCase{15, Stat::Range, {5760, 6912, 8294, 995, 1194}},
                                           PriceCase{22, Stat::Range, {10800, 12960, 15552, 1866, 2238}}));

TEST(UpgradePrices, BurstIsFiftyGoldOnceAndWeaponSeventeenHasNoPrices) {
  for (int weapon : {1, 11, 22, 24}) {
    const auto price = upgrades::PriceOf(weapon, Stat::Burst, 1);
    ASSERT_TRUE(price);
    EXPECT_EQ(price->amount, 50);
    EXPECT_EQ(price->currency, Currency::Gold);
    // Burst has a single level, so level 2 already has no price, unlike the other stats with their
    // five.
    EXPECT_FALSE(upgrades::PriceOf(weapon, Stat::Burst, 2));
  }
  // Weapon 17 can be opened on the upgrade screen, yet like the ids 0, 8 and 25 it has no price
  // for any stat. Callers must therefore handle an empty result even at level 1.
  for (int weapon : {17, 0, 8, 25})
    for (Stat stat : {Stat::Damage, Stat::Burst, Stat::Magazine, Stat::Range})
      EXPECT_FALSE(upgrades::PriceOf(weapon, stat, 1)) << weapon;
}

TEST_F(WeaponUpgradationTest, AShortGoldBalanceShowsThePriceAndBuysNothing) {
  // With level 3 stored, the next purchase is level 4, the first one paid in gold. It costs 324,
  // so a balance of 323 is exactly one short.
  SetInt("R2D", 3);
  SetInt("gold", 323);
  WeaponUpgradation& up = OpenUpgrade(2, "rifle2");
  Press(up, &WeaponUpgradation::OnDamage);
  EXPECT_EQ(up.goldRate->text, "324");
  EXPECT_TRUE(up.gold->activeSelf());
  EXPECT_FALSE(up.cash->activeSelf());
  Press(up, &WeaponUpgradation::OnUpgrade);
  EXPECT_EQ(Int("R2D"), 3);
  EXPECT_EQ(Int("gold"), 323);
  EXPECT_FALSE(Active(up.particleEffect));
  // The price the balance cannot pay reads red, and white again once it can.
  EXPECT_GT(up.goldRate->color.r, 0.9f);
  // Red and white both have a high red channel, so it is the green one that tells them apart.
  EXPECT_LT(up.goldRate->color.g, 0.5f);
  // The balance changes behind the open screen, and the second press on the damage tab recolours
  // the price. A balance equal to the price is enough to turn it white.
  SetInt("gold", 324);
  Press(up, &WeaponUpgradation::OnDamage);
  EXPECT_GT(up.goldRate->color.g, 0.9f);
}

TEST_F(WeaponUpgradationTest, BurstForFiftyGoldLeavesNothingAndShowsOneOfOne) {
  // The balance equals the price, so the purchase must go through and leave 50 - 50 = 0.
  SetInt("gold", 50);
  WeaponUpgradation& up = OpenUpgrade(22, "sniper2");
  Press(up, &WeaponUpgradation::OnBurst);
  Press(up, &WeaponUpgradation::OnUpgrade);
  EXPECT_EQ(Int("gold"), 0);
  EXPECT_EQ(Int("R22B"), 1);
  Frames(1);
  // One level bought out of one fills the whole bar, and with nothing left to buy the buy button
  // gives way to the fully upgraded sign.
  EXPECT_EQ(up.burstRate->text, "1/1");
  EXPECT_FLOAT_EQ(up.burstBar->fillAmount, 1.0f);
  EXPECT_FALSE(Active(up.buyUpgrade));
  EXPECT_TRUE(Active(up.fullyUpgraded));
}

TEST_F(WeaponUpgradationTest, AMaxedStatHidesTheBuyButtonAndItsMarkerOnEveryTab) {
  // Level 5 is the top for bullets, and the cash is ample, so the hidden marker and the refused
  // purchase come from the level and not from the balance.
  SetInt("R12Bu", 5);
  SetInt("cash", 100000);
  WeaponUpgradation& up = OpenUpgrade(12, "shot2");
  Press(up, &WeaponUpgradation::OnBullets);
  EXPECT_FALSE(Active(up.buyUpgrade));
  EXPECT_TRUE(Active(up.fullyUpgraded));
  EXPECT_FALSE(Active(up.canBullets));
  Press(up, &WeaponUpgradation::OnUpgrade);
  EXPECT_EQ(Int("cash"), 100000);
  Press(up, &WeaponUpgradation::OnRange);
  // The buy button follows the open tab, so it returns for range, which is still at level 0. The
  // can-buy markers follow their own stats: the bullets marker stays hidden here, and the range
  // marker shows because 100000 cash covers the 2520 of level 1.
  EXPECT_TRUE(Active(up.buyUpgrade));
  EXPECT_FALSE(Active(up.fullyUpgraded));
  EXPECT_FALSE(Active(up.canBullets));
  EXPECT_TRUE(Active(up.canRange));
  EXPECT_EQ(up.cashRate->text, "2520");
}

TEST_F(WeaponUpgradationTest, WeaponSeventeenIsNotRefreshedAndChargesNothing) {
  SetInt("R17D", 2);
  SetInt("cash", 100000);
  SetInt("gold", 100000);
  WeaponUpgradation& up = OpenUpgrade(17, "shot7");
  EXPECT_EQ(up.damageRate->text, "0/5");  // the scene's text, not the key
  // Both balances are large, so a refused purchase here cannot be put down to a lack of money.
  Press(up, &WeaponUpgradation::OnUpgrade);
  EXPECT_EQ(Int("cash"), 100000);
  EXPECT_EQ(Int("gold"), 100000);
  EXPECT_EQ(Int("R17D"), 2);
}

TEST_F(WeaponUpgradationTest, WildStoredLevelsShowASaneScreenAndWriteNothing) {
  // One level lies above the top of 5 and one below 0. The screen limits them for display only, to
  // 5/5 and 0/5.
  SetInt("R3D", 9);
  SetInt("R3R", -4);
  SetInt("cash", 100000);
  WeaponUpgradation& up = OpenUpgrade(3, "rifle3");
  EXPECT_EQ(up.damageRate->text, "5/5");
  EXPECT_FLOAT_EQ(up.damageBar->fillAmount, 1.0f);
  EXPECT_EQ(up.rangeRate->text, "0/5");
  Press(up, &WeaponUpgradation::OnDamage);
  Press(up, &WeaponUpgradation::OnUpgrade);
  // The stored 9 stays as it was: neither showing the screen nor pressing upgrade on the maxed
  // stat rewrites it to 5.
  EXPECT_EQ(Int("R3D"), 9);
  Press(up, &WeaponUpgradation::OnRange);
  EXPECT_EQ(up.cashRate->text, "1687");
  Press(up, &WeaponUpgradation::OnUpgrade);
  // The stored -4 counts as level 0, so the purchase costs the level 1 price and writes 1, not -3.
  EXPECT_EQ(Int("R3R"), 1);
  EXPECT_EQ(Int("cash"), 100000 - 1687);
}

TEST_F(WeaponUpgradationTest, EquipWritesTheWeaponToItsPlace) {
  WeaponUpgradation& up = OpenUpgrade(6, "rifle6");
  EXPECT_TRUE(Active(up.equip));
  Press(up, &WeaponUpgradation::OnEquip);
  // The weapon's id goes under PrimaryWeapon, and the equip button gives way to the equipped sign
  // without reopening the screen.
  EXPECT_EQ(Int("PrimaryWeapon"), 6);
  EXPECT_TRUE(Active(up.equiped));
  EXPECT_FALSE(Active(up.equip));
  EXPECT_EQ(Int("S3B"), 1);  // the older per-slot keys are written at start
}

// The arrows step through the owned weapons in catalogue order and hide where none lies.
TEST_F(WeaponUpgradationTest, ArrowsStepThroughOwnedWeaponsInCatalogueOrder) {
  // Together with shot1 below, three weapons are marked as owned. Weapon 1 counts as owned without
  // a key being set here, so the walk covers 1, 11, 17 and 21, and the left arrow already shows at
  // 11.
  SetInt("shot7", 1);
  SetInt("sniper1", 1);
  WeaponUpgradation& up = OpenUpgrade(11, "shot1");
  EXPECT_TRUE(Active(up.left));
  EXPECT_TRUE(Active(up.right));
  Press(up, &WeaponUpgradation::OnRight);
  // The Rifle key follows the weapon on show whatever its type: it takes 17 here and 21 for the
  // sniper.
  EXPECT_EQ(Int("Rifle"), 17);
  EXPECT_EQ(up.GunName->text, "XM1014");
  Press(up, &WeaponUpgradation::OnRight);
  EXPECT_EQ(Int("Rifle"), 21);
  EXPECT_EQ(up.gunType->text, "Sniper");
  EXPECT_FALSE(Active(up.right));
  // Three steps back from 21 pass 17 and 11 and end at 1.
  Press(up, &WeaponUpgradation::OnLeft);
  Press(up, &WeaponUpgradation::OnLeft);
  Press(up, &WeaponUpgradation::OnLeft);
  EXPECT_EQ(Int("Rifle"), 1);
  EXPECT_EQ(up.GunName->text, "M16");  // the scene's label, not the last name shown
  EXPECT_FALSE(Active(up.left));
  // At the first weapon another step left changes nothing; the walk does not wrap round to 21.
  Press(up, &WeaponUpgradation::OnLeft);
  EXPECT_EQ(Int("Rifle"), 1);
}

}  // namespace
}  // namespace gz::test
