/*
 * Checks the weapon table and the rules that turn a weapon number into slots, keys and prices. One
 * test walks the whole table to show that slots do not collide or leave their lists, and the
 * others pin chosen numbers to exact results. The lookups come in two kinds: the strict ones
 * return an empty optional for a number without a weapon, while the stored-loadout ones answer
 * with a usable slot for every number tested. No object is built and no state is shared, so the
 * tests do not depend on their order.
 */
#include "weapons/WeaponCatalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace gz {
namespace {

using Slot = std::optional<int>;

// Every list holds one object per slot: no two weapons may share a slot, and each slot must be
// inside its list.
TEST(WeaponCatalogueTest, EveryWeaponHasItsOwnSlotInEveryList) {
  std::set<int> level, preview, missionPrimary, missionSecondary;
  for (const auto& row : WeaponCatalogue::kWeapons) {
    const int n = row.number;
    const Slot l = WeaponCatalogue::LevelSlot(n);
    const Slot p = WeaponCatalogue::PreviewSlot(n);
    // Both optionals are dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(l && p) << n;
    // insert() reports false in second when the slot is already in the set, which means that an
    // earlier weapon has taken it.
    EXPECT_TRUE(level.insert(*l).second) << n;
    EXPECT_TRUE(preview.insert(*p).second) << n;
    // Level slots start at 1 because slot 0 is the empty hand; the preview list has no such entry
    // and starts at 0.
    EXPECT_GE(*l, 1);
    EXPECT_LT(*l, WeaponCatalogue::kLevelWeaponSlots);
    EXPECT_GE(*p, 0);
    EXPECT_LT(*p, WeaponCatalogue::kPreviewSlots);
    if (row.carriedAs == CarriedAs::Primary) {
      const Slot m = WeaponCatalogue::MissionPrimarySlot(n);
      ASSERT_TRUE(m) << n;
      EXPECT_TRUE(missionPrimary.insert(*m).second) << n;
      EXPECT_LT(*m, WeaponCatalogue::kMissionPrimarySlots);
      // A weapon is carried in one way only, so the other mission list must give no slot for it.
      EXPECT_FALSE(WeaponCatalogue::MissionSecondarySlot(n)) << n;
    } else {
      const Slot m = WeaponCatalogue::MissionSecondarySlot(n);
      ASSERT_TRUE(m) << n;
      EXPECT_TRUE(missionSecondary.insert(*m).second) << n;
      EXPECT_LT(*m, WeaponCatalogue::kMissionSecondarySlots);
      EXPECT_FALSE(WeaponCatalogue::MissionPrimarySlot(n)) << n;
    }
  }
  // Uniqueness alone would still hold if a row were lost from the table. The fixed sizes catch
  // that: 7 primaries and 11 secondaries make 18.
  EXPECT_EQ(level.size(), 18u);
  EXPECT_EQ(preview.size(), 18u);
  EXPECT_EQ(missionPrimary.size(), 7u);
  EXPECT_EQ(missionSecondary.size(), 11u);
}

struct Mapping {
  int number;
  // An empty optional means that the number has no place in that list. Two empty optionals compare
  // equal, so the loop needs no special case for them.
  Slot level, preview, missionPrimary, missionSecondary;
};

TEST(WeaponCatalogueTest, SlotTable) {
  // In the rows with a weapon, the level slot is one more than the preview slot. Number 17 breaks
  // the numeric order and comes last in its lists, after 24.
  const Mapping table[] = {
      {1, 1, 0, 0, {}},      {7, 7, 6, 6, {}},     {11, 8, 7, {}, 0},    {16, 13, 12, {}, 5},
      {21, 14, 13, {}, 6},   {24, 17, 16, {}, 9},  {17, 18, 17, {}, 10},  // weapon 17 after the snipers
      {0, {}, {}, {}, {}},   {8, {}, {}, {}, {}},  {10, {}, {}, {}, {}}, {18, {}, {}, {}, {}},
      {20, {}, {}, {}, {}},  {25, {}, {}, {}, {}}, {30, {}, {}, {}, {}}, {-3, {}, {}, {}, {}},
      {999, {}, {}, {}, {}},
  };
  for (const Mapping& m : table) {
    EXPECT_EQ(WeaponCatalogue::LevelSlot(m.number), m.level) << m.number;
    EXPECT_EQ(WeaponCatalogue::PreviewSlot(m.number), m.preview) << m.number;
    EXPECT_EQ(WeaponCatalogue::MissionPrimarySlot(m.number), m.missionPrimary) << m.number;
    EXPECT_EQ(WeaponCatalogue::MissionSecondarySlot(m.number), m.missionSecondary) << m.number;
  }
}

TEST(WeaponCatalogueTest, SniperRiflesHoldTheScopeSlots) {
  for (int n = 21; n <= 24; ++n)
    EXPECT_TRUE(WeaponCatalogue::IsSniperSlot(*WeaponCatalogue::LevelSlot(n))) << n;
  // 16 and 17 are the close neighbours: their level slots 13 and 18 lie just outside the sniper
  // range of 14 to 17.
  for (int n : {1, 7, 11, 16, 17})
    EXPECT_FALSE(WeaponCatalogue::IsSniperSlot(*WeaponCatalogue::LevelSlot(n))) << n;
}

TEST(WeaponCatalogueTest, StoredLoadoutSlots) {
  // A list of 21 has valid indexes 0 to 20. Number 27 gives 27 - 7 = 20 and just fits, while 28
  // gives 21 and falls back to slot 8.
  constexpr int kList = 21;  // the gameplay rig's list
  struct Case {
    int number;
    int secondarySlot;
  };
  // Outside 11 … 30 (an absent key too) and slots past the list give the first shotgun; numbers with
  // no weapon inside the ranges follow the range's rule.
  for (const Case& c : {Case{0, 8}, Case{5, 8}, Case{10, 8}, Case{31, 8}, Case{-1, 8}, Case{11, 8},
                        Case{16, 13}, Case{17, 18}, Case{18, 15}, Case{20, 17}, Case{21, 14}, Case{22, 15},
                        Case{24, 17}, Case{27, 20}, Case{28, 8}, Case{30, 8}})
    EXPECT_EQ(WeaponCatalogue::LevelSecondarySlot(c.number, kList), c.secondarySlot) << c.number;
  // The primary is slot p; a number outside the list carries none.
  for (int p : {0, 3, 7, 9, 20}) EXPECT_EQ(WeaponCatalogue::LevelPrimarySlot(p, kList), p) << p;
  // 21 is the first index past the list. Slot 0 is the empty hand, so a bad number leaves the
  // player without a primary and not with a wrong one.
  for (int p : {21, 99, -1}) EXPECT_EQ(WeaponCatalogue::LevelPrimarySlot(p, kList), 0) << p;
}

TEST(WeaponCatalogueTest, KeysAreBuiltFromTheDecimalNumber) {
  EXPECT_EQ(WeaponCatalogue::DamageKey(21), "R21D");
  EXPECT_EQ(WeaponCatalogue::DamageKey(2), "R2D");
  EXPECT_EQ(WeaponCatalogue::MagazineKey(12), "R12Bu");
  EXPECT_EQ(WeaponCatalogue::RangeKey(24), "R24R");
  EXPECT_EQ(WeaponCatalogue::BurstKey(5), "R5B");
  // The digit counts within the weapon's own group: 17 is the seventh from 11 and 24 is the fourth
  // from 21. A number without a weapon gives an empty key.
  EXPECT_EQ(WeaponCatalogue::OwnershipKey(17), "shot7");
  EXPECT_EQ(WeaponCatalogue::OwnershipKey(24), "sniper4");
  for (int n : {0, 9, 18, 25}) EXPECT_TRUE(WeaponCatalogue::OwnershipKey(n).empty()) << n;
}

TEST(WeaponCatalogueTest, ClassesCarriedAsAndPrices) {
  const auto* ak = WeaponCatalogue::Find(2);
  ASSERT_NE(ak, nullptr);
  EXPECT_EQ(ak->name, "AK47");
  EXPECT_EQ(ak->currency, Currency::Cash);
  EXPECT_EQ(ak->price, 3750);
  const auto* xm = WeaponCatalogue::Find(17);
  EXPECT_EQ(xm->weaponClass, WeaponClass::Shotgun);
  // Class and way of carrying are separate fields, and code should not derive one from the other
  // without checking both.
  EXPECT_EQ(xm->carriedAs, CarriedAs::Secondary);
  EXPECT_EQ(xm->currency, Currency::Gold);
  EXPECT_EQ(xm->price, 282);
  // Numbers 1 and 11 make up the first-start loadout and have no currency to be bought with.
  EXPECT_EQ(WeaponCatalogue::Find(1)->currency, Currency::None);
  EXPECT_EQ(WeaponCatalogue::Find(11)->currency, Currency::None);
  EXPECT_EQ(WeaponCatalogue::Find(22)->price, 28800);
  EXPECT_EQ(WeaponCatalogue::Find(23)->weaponClass, WeaponClass::SniperRifle);
}

}  // namespace
}  // namespace gz
