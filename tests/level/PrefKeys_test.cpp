/*
 * Pins the exact text of the stored preference keys, because a changed spelling would no longer
 * find values saved under the old one.
 */
#include "progress/PrefKeys.h"

#include <gtest/gtest.h>

namespace gz::keys {
namespace {

TEST(PrefKeys, FamiliesBuildTheExactNames) {
  EXPECT_EQ(StarKey(7, 2), "L7S2");
  EXPECT_EQ(StarKey(30, 3), "L30S3");
  EXPECT_EQ(LevelWonKey(12), "level12");
  EXPECT_EQ(TutorialKey(3), "level3T");
  EXPECT_EQ(FirstWinKey(14), "level14TF");
  EXPECT_EQ(OwnershipKey(WeaponFamily::Rifle, 3), "rifle3");
  EXPECT_EQ(OwnershipKey(WeaponFamily::Shot, 1), "shot1");
  EXPECT_EQ(OwnershipKey(WeaponFamily::Sniper, 5), "sniper5");
  // Magazine ends in "Bu" and Burst in "B", so the suffixes must be compared whole.
  EXPECT_EQ(UpgradeKey(12, UpgradeKind::Magazine), "R12Bu");
  EXPECT_EQ(UpgradeKey(1, UpgradeKind::Damage), "R1D");
  EXPECT_EQ(UpgradeKey(21, UpgradeKind::Burst), "R21B");
  EXPECT_EQ(UpgradeKey(7, UpgradeKind::Range), "R7R");
  EXPECT_EQ(OlderUpgradeKey(2, UpgradeKind::Magazine), "S2Bu");
}

}  // namespace
}  // namespace gz::keys
