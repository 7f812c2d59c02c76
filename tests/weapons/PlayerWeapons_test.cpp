/*
 * Drives the weapon rig through simulated frames and checks which slot is in hand, what is owned,
 * what was dropped, and which animations, sounds and offsets went with it. Each test builds the
 * rig from a stored primary and secondary number, then sends input or calls the rig directly and
 * reads the result from the shared fixture. Time decides much of the outcome: a selection made in
 * the first two seconds completes at once, while a later one lowers the old weapon first and
 * finishes some frames on. Tests therefore pass the start delay before they act, unless the start
 * itself is under test, and settle before they read the weapon in hand.
 */
#include "weapons/PlayerWeapons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/GamePlay_Controller.h"
#include "support/WeaponRigFixture.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
using platform::engine::Time;
using Button = platform::fps::InputBridge::Button;

// The loadout test expects this slot to be owned whatever numbers are stored, so tests can throw a
// frag grenade without giving one to the rig first.
constexpr int kLast = scenes::kFragGrenadeSlot;

// Adds whole-rig views to the shared fixture. Comparing a full set or a total also catches a
// weapon too many or a second drop copy, which a check of one slot would miss.
class PlayerWeaponsTest : public WeaponRigFixture {
 protected:
  // Starts at 1 because slot 0 is the empty hand, so the result is the same whether or not that
  // slot is marked as owned. LastSlot() is an index and not a count, hence the inclusive bound.
  [[nodiscard]] std::set<int> OwnedSlots() const {
    std::set<int> out;
    for (int i = 1; i <= weapons->LastSlot(); ++i)
      if (Slot(i).owned) out.insert(i);
    return out;
  }
  // Matches the end of the name, so copies of different weapons are counted together:
  // "FAMASDrop(Clone)" counts and "FragGrenadeThrown(Clone)" does not. Objects that are no longer
  // alive can still be in the engine's list and are skipped.
  [[nodiscard]] int DropCopies() const {
    int n = 0;
    for (const auto& g : engine.Objects())
      if (g->IsAlive() && g->name.ends_with("Drop(Clone)")) ++n;
    return n;
  }
};

// ---------------------------------------------------------------- start

struct Loadout {
  int primary;
  int secondary;
  // The first two fields are stored weapon numbers, these two are positions in the rig's list.
  // They differ for secondaries: number 22 sits in slot 15.
  int primarySlot;
  int secondarySlot;
  // GoogleTest finds PrintTo by argument-dependent lookup and prints a failing parameter as, for
  // example, 3/22 instead of as raw bytes.
  friend void PrintTo(const Loadout& l, std::ostream* os) { *os << l.primary << "/" << l.secondary; }
};

class PlayerWeaponsLoadoutTest : public PlayerWeaponsTest, public ::testing::WithParamInterface<Loadout> {};

TEST_P(PlayerWeaponsLoadoutTest, CarriesOnlyTheStoredWeaponsAndTheLastSlot) {
  const Loadout& l = GetParam();
  BuildRig(l.primary, l.secondary);
  EXPECT_EQ(weapons->PrimaryIndex, l.primarySlot);
  EXPECT_EQ(weapons->SecondaryIndex, l.secondarySlot);
  // The secondary slot goes in without a condition because a missing or unusable number still
  // gives slot 8. Only the primary can be absent: loadout 0/21 expects just slot 14 and the
  // grenade.
  std::set<int> expected{l.secondarySlot, kLast};
  if (l.primarySlot != 0) expected.insert(l.primarySlot);
  EXPECT_EQ(OwnedSlots(), expected);
  // The start selection takes the primary, or the empty hand when no primary is carried.
  EXPECT_EQ(weapons->currentWeapon, l.primarySlot);
  // weaponOrder is indexed by slot, with the empty hand's object at 0, so this also holds for the
  // loadouts without a primary.
  EXPECT_TRUE(weapons->weaponOrder[static_cast<std::size_t>(l.primarySlot)]->activeSelf());
}

// Secondary numbers 11 to 20 map to the number less 3, except 17, and numbers from 21 map to the
// number less 7. So 19 gives 16 and 22 gives 15. Number 30 would give 23, which is past the list,
// and falls back to slot 8 just as 0 and 5 do.
INSTANTIATE_TEST_SUITE_P(Loadouts, PlayerWeaponsLoadoutTest,
                         ::testing::Values(Loadout{3, 22, 3, 15},  // the documented example
                                           Loadout{1, 11, 1, 8},   // first-start loadout
                                           Loadout{7, 24, 7, 17},  // last rifle, last sniper
                                           Loadout{2, 17, 2, 18},  // weapon 17 has its own slot
                                           Loadout{3, 0, 3, 8},    // absent secondary
                                           Loadout{3, 5, 3, 8},    // a rifle stored as secondary
                                           Loadout{3, 19, 3, 16},  // no weapon: the range's rule
                                           Loadout{3, 30, 3, 8},   // its slot would be past the list
                                           Loadout{0, 21, 0, 14},  // absent primary: empty hand
                                           Loadout{9, 11, 9, 8},   // a primary is slot p, whatever sits there
                                           Loadout{99, 99, 0, 8}),  // nothing past the list is read
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique in the suite. 3/22 becomes P3S22, so
                           // listing the same pair twice would clash.
                           return "P" + std::to_string(info.param.primary) + "S" +
                                  std::to_string(info.param.secondary);
                         });

TEST_F(PlayerWeaponsTest, StartSelectionCompletesAtOnceWithIdleForwardAndNoChangeSound) {
  BuildRig(3, 22);
  EXPECT_EQ(weapons->currentWeapon, 3);
  EXPECT_TRUE(AnimatorOf(3).WasTriggered("IdleForward"));
  // SwitchReverse is the raise after an ordinary switch. At the start there is no earlier weapon
  // to lower, so the rifle must go straight to its idle pose.
  EXPECT_FALSE(AnimatorOf(3).WasTriggered("SwitchReverse"));
  EXPECT_FALSE(ChangeSoundPlayed());
  EXPECT_FLOAT_EQ(sights->switchOffset, 0.0f);
  // The player controller keeps its own reference to the weapon in hand, which has to follow
  // currentWeapon.
  EXPECT_EQ(player->GetComponent<platform::fps::PlayerController>()->currentWeapon.Get(), &Slot(3));
}

TEST_F(PlayerWeaponsTest, SelectionBetweenOneAndTwoSecondsPlaysTheSoundButStillCompletesAtOnce) {
  BuildRig(3, 22);
  // 1.2 s lies between the two limits: the change sound is already allowed, but the lowering phase
  // does not apply until two seconds have passed.
  Seconds(1.2f);
  weapons->SelectWeaponSlot(15);
  EXPECT_EQ(weapons->currentWeapon, 15);  // no lowering wait yet
  EXPECT_TRUE(ChangeSoundPlayed());
  EXPECT_FLOAT_EQ(sights->switchOffset, 0.0f);
  EXPECT_TRUE(AnimatorOf(15).WasTriggered("IdleForward"));
}

TEST_F(PlayerWeaponsTest, SelectionAfterTwoSecondsLowersFirstThenRaises) {
  BuildRig(3, 22);
  PastStartDelay();
  weapons->SelectWeaponSlot(15);
  // The old weapon stays current while it is being lowered. Code that reads currentWeapon right
  // after a selection therefore still sees slot 3.
  EXPECT_EQ(weapons->currentWeapon, 3);
  EXPECT_FLOAT_EQ(sights->switchOffset, -0.4f);
  EXPECT_TRUE(AnimatorOf(3).WasTriggered("Switch"));
  // The lowering takes 0.2 s, so 0.25 s is enough for the swap to happen and for the offset to
  // return to 0.
  Seconds(0.25f);
  EXPECT_EQ(weapons->currentWeapon, 15);
  EXPECT_FLOAT_EQ(sights->switchOffset, 0.0f);
  EXPECT_TRUE(AnimatorOf(15).WasTriggered("SwitchReverse"));
  EXPECT_FALSE(weapons->weaponOrder[3]->activeSelf());
  EXPECT_TRUE(weapons->weaponOrder[15]->activeSelf());
}

// The depth depends on the weapon being left, not on the one being taken. Slot 8 is vertical and
// sinks by 1.2, whereas slot 3 sinks by 0.4 in the test above.
TEST_F(PlayerWeaponsTest, VerticalWeaponLowersFurther) {
  BuildRig(3, 11);
  PastStartDelay();
  weapons->SelectWeaponSlot(8);
  // Slot 8 must really be in hand before the next selection, otherwise slot 3 would be the weapon
  // that is lowered and the offset would be the smaller one.
  Seconds(0.3f);
  ASSERT_TRUE(Slot(8).verticalWeapon);
  weapons->SelectWeaponSlot(3);
  EXPECT_FLOAT_EQ(sights->switchOffset, -1.2f);
}

// These two flags carry the drop rules tested further down: the backup cannot be thrown away, and
// a total of 0 means that nothing but the backup or the empty hand is left to fall back on.
TEST_F(PlayerWeaponsTest, BackupWeaponIsNeitherDroppableNorCounted) {
  BuildRig(1, 11);
  EXPECT_FALSE(Slot(1).droppable);
  EXPECT_FALSE(Slot(1).countedInTotal);
  EXPECT_EQ(weapons->totalWeapons, 1);  // the shotgun; the grenade does not count either
}

// ---------------------------------------------------------------- refill

TEST_F(PlayerWeaponsTest, RefillAddsAThirdOfEachMagazineToReserveAndMaximum) {
  BuildRig(1, 11);
  auto& rifle = Slot(1);
  auto& shotgun = Slot(8);
  ASSERT_EQ(rifle.magazineSize, 30);
  ASSERT_EQ(shotgun.magazineSize, 8);
  const int rifleReserve = rifle.reserveBullets, rifleMax = rifle.reserveMaximum;
  const int shotReserve = shotgun.reserveBullets, shotMax = shotgun.reserveMaximum;
  // The flag is a request that the next update carries out and clears. The second frame below
  // shows that the reserves do not keep growing.
  weapons->refillMagazine = true;
  Frames(1);
  EXPECT_FALSE(weapons->refillMagazine);
  EXPECT_EQ(rifle.reserveBullets, rifleReserve + 10);
  EXPECT_EQ(rifle.reserveMaximum, rifleMax + 10);
  // Integer division drops the remainder: 8 / 3 gives 2, while the rifle's 30 / 3 gives exactly
  // 10.
  EXPECT_EQ(shotgun.reserveBullets, shotReserve + 2);
  EXPECT_EQ(shotgun.reserveMaximum, shotMax + 2);
  Frames(1);
  EXPECT_EQ(rifle.reserveBullets, rifleReserve + 10);  // consumed once
}

// The support weapon's share depends on the primary's maximum after the primary has had its own
// share. A magazine of 2 adds 2 / 3 = 0, so a maximum of 1 stays at 1 and the support weapon gets
// nothing. With a maximum of 5 it gets 30 / 3 = 10.
TEST_F(PlayerWeaponsTest, SupportRefillSkippedWhenThePrimaryMaximumEndsAtOne) {
  BuildRig(1, 11);
  auto& support = Slot(kLast);
  // Slot 2 is not carried in this loadout and the first refill leaves it unchanged, so the later
  // gain can come only through this reference.
  weapons->supportWeaponRefill = &Slot(2);
  const int before = Slot(2).reserveBullets;
  Slot(1).magazineSize = 2;  // adds 0
  Slot(1).reserveMaximum = 1;
  weapons->refillMagazine = true;
  Frames(1);
  EXPECT_EQ(Slot(2).reserveBullets, before);
  Slot(1).reserveMaximum = 5;
  weapons->refillMagazine = true;
  Frames(1);
  EXPECT_EQ(Slot(2).reserveBullets, before + 10);
  (void)support;
}

// ---------------------------------------------------------------- drop

TEST_F(PlayerWeaponsTest, DroppingTheLastCountedWeaponInHandTakesTheOwnedBackup) {
  // Slot 1 is the backup and is not counted, so the shotgun in slot 8 is the whole total. Dropping
  // it takes the total from 1 to 0, and the rig goes to the backup because it is owned.
  BuildRig(1, 11);
  PastStartDelay();
  weapons->SelectWeaponSlot(8);
  // The drop acts on the weapon in hand, so the switch to slot 8 has to finish before the button
  // is pressed.
  Settle();
  ASSERT_EQ(weapons->currentWeapon, 8);
  Tap(Button::Drop);
  Settle();
  EXPECT_FALSE(Slot(8).owned);
  EXPECT_EQ(weapons->totalWeapons, 0);
  EXPECT_EQ(weapons->currentWeapon, 1);
  EXPECT_EQ(DropCopies(), 1);
}

TEST_F(PlayerWeaponsTest, DroppingTheLastCountedWeaponWithoutBackupTakesTheEmptyHand) {
  BuildRig(3, 22);
  PastStartDelay();
  Tap(Button::Drop);  // 3 goes; 15 is still counted, so the rig cycles on to it
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 15);
  EXPECT_EQ(weapons->totalWeapons, 1);
  // Slot 15 is the last counted weapon and this loadout does not own the backup in slot 1, so only
  // the empty hand remains.
  Tap(Button::Drop);
  Settle();
  EXPECT_EQ(weapons->totalWeapons, 0);
  EXPECT_EQ(weapons->currentWeapon, 0);
  EXPECT_EQ(DropCopies(), 2);
}

TEST_F(PlayerWeaponsTest, DropCopyIsPushedAlongThePlayersForward) {
  BuildRig(3, 22);
  PastStartDelay();
  body->forwardInput = 1.0f;
  Tap(Button::Drop);
  // The copy gets its push in a physics step after it is created, so its velocity means nothing
  // until frames have passed.
  Frames(2);
  // The loop returns at the first matching copy. Reaching its end means that no copy was made,
  // which must fail instead of passing with nothing checked.
  for (const auto& g : engine.Objects()) {
    if (!g->IsAlive() || g->name != "FAMASDrop(Clone)") continue;
    const auto* rb = g->GetComponent<platform::physics::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_GT(rb->velocity.z, 1.0f);  // 8 along +z with a mass of 1, less a little gravity drag
    EXPECT_TRUE(g->activeSelf());
    return;
  }
  FAIL() << "no drop copy";
}

// Both refusals are checked with one count at the end, since a copy from either press would raise
// it above 0.
TEST_F(PlayerWeaponsTest, BackupAndEmptyHandAreNeverDropped) {
  BuildRig(1, 11);
  PastStartDelay();
  Tap(Button::Drop);  // slot 1 is the backup
  Settle();
  EXPECT_TRUE(Slot(1).owned);
  weapons->SelectWeaponSlot(0);
  Settle();
  Tap(Button::Drop);
  Settle();
  EXPECT_EQ(DropCopies(), 0);
}

// The death drop is latched by deadDropped. Without the latch, a player who is revived and dies
// again would lose a second weapon.
TEST_F(PlayerWeaponsTest, DeathDropHappensOnceAndTakesTheEmptyHand) {
  BuildRig(3, 22);
  PastStartDelay();
  controller->SetHitPoints(0.0f);
  Frames(1);
  EXPECT_TRUE(weapons->deadDropped);
  // Ownership is already gone in the frame of the death, while the change to the empty hand is
  // read only after settling.
  EXPECT_FALSE(Slot(3).owned);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 0);
  EXPECT_EQ(DropCopies(), 1);
  // Revived, armed again and killed again: no second drop.
  controller->SetHitPoints(100.0f);
  // Slot 15 can be taken up again because death dropped only the weapon in hand and left the other
  // one owned.
  weapons->SelectWeaponSlot(15);
  Settle();
  controller->SetHitPoints(0.0f);
  // A full second instead of one frame, so that a drop that came late would also be caught.
  Seconds(1.0f);
  EXPECT_TRUE(Slot(15).owned);
  EXPECT_EQ(DropCopies(), 1);
}

// ---------------------------------------------------------------- cycling and number keys

struct CycleCase {
  const char* name;
  std::vector<int> owned;       // slots owned besides the empty hand
  std::vector<int> ineligible;  // owned but not reached by previous / next
  // The slot in hand when the button is pressed. It has to be one of the owned slots, as the
  // selection that sets it up would otherwise not take place.
  int from;
  Button button;
  int expected;
  friend void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerWeaponsCycleTest : public PlayerWeaponsTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(PlayerWeaponsCycleTest, CyclesToTheNextOwnedEligibleSlot) {
  const CycleCase& c = GetParam();
  BuildRig(1, 11);
  // Clears what the loadout gave, the grenade included, so that the search can meet only the slots
  // named by the case.
  for (int i = 1; i <= weapons->LastSlot(); ++i) Slot(i).owned = false;
  for (int s : c.owned) Slot(s).owned = true;
  for (int s : c.ineligible) Slot(s).cycleEligible = false;
  // Made before the start delay has passed, so it completes at once. The assertion below stops the
  // test if the case did not begin from the intended slot.
  weapons->SelectWeaponSlot(c.from);
  PastStartDelay();
  ASSERT_EQ(weapons->currentWeapon, c.from);
  Tap(c.button);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, c.expected);
}

// The search moves one slot at a time and wraps at both ends. Next from 18 passes the ineligible
// grenade, wraps past the empty hand and stops at 3. Previous from 2 finds nothing at 1 or 0,
// wraps to the top and comes down to 18. With slot 6 alone it ends where it began.
INSTANTIATE_TEST_SUITE_P(
    Cycling, PlayerWeaponsCycleTest,
    ::testing::Values(CycleCase{"NextSkipsNotOwned", {1, 5, 8}, {}, 1, Button::SelectNext, 5},
                      CycleCase{"NextSkipsIneligible", {1, 5, 8}, {5}, 1, Button::SelectNext, 8},
                      // Grenades are owned but not eligible, and the empty hand is no longer owned.
                      CycleCase{
                          "NextWrapsPastTheGrenades", {3, 18, kLast}, {kLast}, 18, Button::SelectNext, 3},
                      CycleCase{"PreviousSkipsDownward", {2, 7, 9}, {}, 9, Button::SelectPrevious, 7},
                      CycleCase{"PreviousWrapsFromTheTop", {2, 7, 18}, {}, 2, Button::SelectPrevious, 18},
                      CycleCase{"WheelUpIsNext", {1, 4}, {}, 1, Button::WheelUp, 4},
                      CycleCase{"PadLeftIsPrevious", {1, 4}, {}, 4, Button::PadLeft, 1},
                      CycleCase{"AloneStaysPut", {6}, {}, 6, Button::SelectNext, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Rotation blocks the wheel and not cycling as such: with rotating still set, the next button
// moves from slot 1 to slot 8.
TEST_F(PlayerWeaponsTest, WheelIsIgnoredWhileTheCameraRotates) {
  BuildRig(1, 11);
  PastStartDelay();
  camera->GetComponent<platform::fps::CameraController>()->rotating = true;
  Tap(Button::WheelUp);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 1);
  Tap(Button::SelectNext);  // the next button still works
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 8);
}

TEST_F(PlayerWeaponsTest, NumberKeysSelectTheirSlotAndHolsterWins) {
  BuildRig(3, 11);
  PastStartDelay();
  Tap(Button::Weapon8);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 8);
  Tap(Button::Weapon2);  // not carried: the selection stops
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 8);
  // Both buttons go down in the same frame to show which one wins. Two taps would be two separate
  // switches and would say nothing about precedence.
  input->SetButton(Button::Weapon3, true);
  input->SetButton(Button::Holster, true);
  Frames(1);
  input->SetButton(Button::Weapon3, false);
  input->SetButton(Button::Holster, false);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 0);
}

// The weapon in hand would be 3 after a switch from 3 to 3 as well, so currentWeapon cannot show
// that the key was ignored. The untouched switchTime and the silent change sound can.
TEST_F(PlayerWeaponsTest, NumberKeyOfTheWeaponInHandIsIgnored) {
  BuildRig(3, 11);
  PastStartDelay();
  const float switched = weapons->switchTime;
  Tap(Button::Weapon3);
  Settle();
  EXPECT_EQ(weapons->switchTime, switched);
  EXPECT_FALSE(ChangeSoundPlayed());
}

// The press at 1.5 s is lost and not kept for later: slot 8 is owned and would be next, yet slot 3
// is still in hand after settling.
TEST_F(PlayerWeaponsTest, InputWaitsForTheFirstTwoSeconds) {
  BuildRig(3, 11);
  Seconds(1.5f);
  Tap(Button::SelectNext);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 3);
}

TEST_F(PlayerWeaponsTest, EmptyWeaponAsksTheBridgeForTheNextOne) {
  BuildRig(3, 11);
  PastStartDelay();
  // The magazine and the reserve must both be empty. With bullets left in reserve, an empty
  // magazine starts a reload instead of a change of weapon.
  Slot(3).magazineBullets = 0;
  Slot(3).reserveBullets = 0;
  Frames(2);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 8);
}

// ---------------------------------------------------------------- routines in flight

TEST_F(PlayerWeaponsTest, LastSelectionToFinishDecidesTheWeaponInHand) {
  BuildRig(3, 22);
  PastStartDelay();
  // A later selection does not cancel one that is still waiting; each sets the weapon when its own
  // wait ends. Slot 15 arrives at 0.2 s and is in hand at 0.3 s, then the older request ends at
  // 1.2 s and puts slot 3 back.
  weapons->SelectReloadWeaponSlot(3);  // ends after 1.2 s
  weapons->SelectWeaponSlot(15);       // ends after 0.2 s
  Seconds(0.3f);
  EXPECT_EQ(weapons->currentWeapon, 15);
  Seconds(1.0f);
  EXPECT_EQ(weapons->currentWeapon, 3);
  EXPECT_TRUE(Logged("SelectReload"));
}

TEST_F(PlayerWeaponsTest, ReloadLowersAndRaisesTheWeaponInHand) {
  BuildRig(3, 22);
  PastStartDelay();
  auto& rifle = Slot(3);
  // An empty magazine with reserve left starts the reload in the next frame without a key press.
  rifle.magazineBullets = 0;
  const int reserve = rifle.reserveBullets;
  Frames(1);
  EXPECT_TRUE(Logged("StartReload"));
  EXPECT_TRUE(sights->reloading);
  Seconds(rifle.reloadStepTime + 0.1f);
  EXPECT_TRUE(Logged("StopReload"));
  EXPECT_TRUE(Logged("SelectReload"));
  EXPECT_FALSE(sights->reloading);
  EXPECT_EQ(rifle.magazineBullets, rifle.magazineSize);
  // Bullets are moved and not created: the magazine was at 0, so the reserve pays for a full one.
  EXPECT_EQ(rifle.reserveBullets, reserve - rifle.magazineSize);
  EXPECT_EQ(weapons->currentWeapon, 3);
}

TEST_F(PlayerWeaponsTest, SwitchingAwayStopsAShotgunReloadAndItsCount) {
  BuildRig(3, 11);
  PastStartDelay();
  weapons->SelectWeaponSlot(8);
  Settle();
  auto& shotgun = Slot(8);
  shotgun.magazineBullets = 0;
  Frames(1);
  ASSERT_TRUE(shotgun.Reloading());
  // One step loads one shell. The extra 0.05 s lets the first step end without reaching the
  // second, which the assertion on the count confirms.
  Seconds(shotgun.reloadStepTime + 0.05f);
  ASSERT_EQ(shotgun.bulletsReloaded, 1);
  weapons->SelectWeaponSlot(3);
  // Read before another frame runs: the selection itself must stop the reload and clear its count,
  // not a later update.
  EXPECT_FALSE(shotgun.Reloading());
  EXPECT_EQ(shotgun.bulletsReloaded, 0);
  EXPECT_TRUE(AnimatorOf(8).WasTriggered("Neutral"));
  Settle();
  // Only the count of the interrupted reload is reset; the shell that was already loaded stays in
  // the magazine.
  EXPECT_EQ(shotgun.magazineBullets, 1);
}

// ---------------------------------------------------------------- grenades

TEST_F(PlayerWeaponsTest, OffhandThrowReturnsToThePreviousWeapon) {
  BuildRig(3, 22);
  PastStartDelay();
  auto& frag = Slot(kLast);
  // Magazine and reserve are added up because a reload moves grenades between them without
  // changing the sum. One throw must lower it by exactly 1.
  const int grenades = frag.magazineBullets + frag.reserveBullets;
  input->SetButton(Button::ThrowGrenade, true);
  Frames(1);
  EXPECT_TRUE(weapons->pullGrenadeState);
  EXPECT_TRUE(weapons->offhandThrowActive);
  // Remembers the slot to return to. The return at the end of the test depends on it being set
  // before the grenade comes into hand.
  EXPECT_EQ(weapons->prevWepToGrenIndex, 3);
  Seconds(0.3f);
  EXPECT_EQ(weapons->currentWeapon, kLast);
  Seconds(0.4f);  // held past the pull time
  input->SetButton(Button::ThrowGrenade, false);
  // The release is what throws. The button was held for about 0.7 s, which covers both the switch
  // to the grenade and the pull.
  Frames(2);
  EXPECT_EQ(frag.magazineBullets + frag.reserveBullets, grenades - 1);
  EXPECT_FALSE(weapons->pullGrenadeState);
  Seconds(0.3f);
  EXPECT_EQ(weapons->currentWeapon, 3);
  EXPECT_TRUE(Slot(3).offhandThrow);
  int thrown = 0;
  for (const auto& g : engine.Objects())
    if (g->IsAlive() && g->name == "FragGrenadeThrown(Clone)") ++thrown;
  EXPECT_EQ(thrown, 1);
  Seconds(3.5f);  // the fuse burns out
  thrown = 0;
  for (const auto& g : engine.Objects())
    if (g->IsAlive() && g->name == "FragGrenadeThrown(Clone)") ++thrown;
  EXPECT_EQ(thrown, 0);
}

TEST_F(PlayerWeaponsTest, GrenadeSwitchShowsTheGrenadeForASecond) {
  BuildRig(3, 22);
  PastStartDelay();
  Tap(Button::SelectGrenade);
  EXPECT_TRUE(weapons->displayingGrenade);
  // currentGrenade is a kind and grenadeWeapon is the slot of that kind. Kind 0 belongs to the
  // frag grenade's slot and kind 1 to the stun grenade's, so the two must change together.
  EXPECT_EQ(weapons->currentGrenade, 0);  // the stun grenade is not carried
  EXPECT_EQ(weapons->grenadeWeapon, kLast);
  Seconds(0.3f);
  EXPECT_EQ(weapons->currentWeapon, kLast);
  // Adds up to 1.3 s since the press: the grenade is up by 0.3 s, is shown for about a second and
  // then gives way to the previous weapon.
  Seconds(1.0f);
  EXPECT_EQ(weapons->currentWeapon, 3);
}

TEST_F(PlayerWeaponsTest, GrenadeSwitchMovesToTheNextCarriedKind) {
  BuildRig(3, 22);
  // Set by hand, since a stored loadout brings only the frag grenade.
  Slot(scenes::kStunGrenadeSlot).owned = true;
  PastStartDelay();
  Tap(Button::SelectGrenade);
  EXPECT_EQ(weapons->currentGrenade, 1);
  EXPECT_EQ(weapons->grenadeWeapon, scenes::kStunGrenadeSlot);
  // Lets the first display run out and the rifle return, so that the second press is a fresh one.
  Seconds(2.5f);
  Tap(Button::SelectGrenade);  // at the end: back to kind 0
  EXPECT_EQ(weapons->currentGrenade, 0);
  EXPECT_EQ(weapons->grenadeWeapon, kLast);
}

// ---------------------------------------------------------------- helpers and the rest

TEST_F(PlayerWeaponsTest, GiveAllWeaponsAndAmmoOwnsEverythingWithFullReserves) {
  BuildRig(3, 22);
  weapons->GiveAllWeaponsAndAmmo();
  // Starts at 0, unlike OwnedSlots, because the empty hand has to be marked as owned too.
  for (int i = 0; i <= weapons->LastSlot(); ++i) {
    EXPECT_TRUE(Slot(i).owned) << i;
    EXPECT_EQ(Slot(i).reserveBullets, Slot(i).reserveMaximum) << i;
  }
}

// A primary number is its own slot. Secondaries follow the range rules: 13 - 3 = 10, 18 - 3 = 15
// and 23 - 7 = 16, with 17 as the exception in slot 18.
TEST_F(PlayerWeaponsTest, IndexHelpers) {
  BuildRig(3, 22);
  EXPECT_EQ(weapons->ChangePrimaryToIndex(4), 4);
  EXPECT_EQ(weapons->ChangeSecondaryToIndex(13), 10);
  EXPECT_EQ(weapons->ChangeSecondaryToIndex(23), 16);
  EXPECT_EQ(weapons->ChangeSecondaryToIndex(17), 18);
  EXPECT_EQ(weapons->ChangeSecondaryToIndex(0), 8);
  EXPECT_EQ(weapons->ChangeSecondaryToIndex(18), 15);
  EXPECT_EQ(weapons->ChangeSecondaryToIndex(30), 8);  // slot 23 is past the list
}

TEST_F(PlayerWeaponsTest, FirstRigToStartStaysRegistered) {
  BuildRig(3, 22);
  GameObject& other = Make("gun2");
  auto& second = other.AddComponent<PlayerWeapons>();
  // Gives the second rig a frame in which to start. Without it the check would pass before the
  // newcomer had a chance to replace the first.
  Frames(1);
  EXPECT_EQ(PlayerWeapons::m_Instance.Get().Get(), weapons);
  (void)second;
}

TEST_F(PlayerWeaponsTest, CameraToggleResetsTheWeaponAndCameraAngles) {
  BuildRig(3, 22);
  PastStartDelay();
  auto* cc = camera->GetComponent<platform::fps::CameraController>();
  // Values other than zero, so that the reset can be told from angles that were zero all along.
  cc->animatedAngles = {3.0f, 4.0f, 0.0f};
  Slot(3).targetGunAngles = {1.0f, 2.0f, 0.0f};
  input->SetButton(Button::ToggleCamera, true);
  // The button stays down for both frames. Toggling on each held frame would have turned the view
  // back on the second, so thirdPerson also shows that one press toggles once.
  Frames(2);
  EXPECT_TRUE(cc->thirdPerson);
  EXPECT_FALSE(weapons->cameraToggleState);
  EXPECT_EQ(cc->animatedAngles, platform::engine::Vector3(0.0f));
  EXPECT_EQ(Slot(3).targetGunAngles, platform::engine::Vector3(0.0f));
  EXPECT_TRUE(AnimatorOf(3).WasTriggered("IdleForward"));
  EXPECT_TRUE(camera->GetComponent<platform::media::Animator>()->WasTriggered("CamIdle"));
  // No weapon change while the toggle is held.
  Tap(Button::SelectNext);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 3);
}

TEST_F(PlayerWeaponsTest, SecondAudioSourcePausesWithTheGame) {
  BuildRig(3, 22);
  auto sources = weapons->gameObject().GetComponents<platform::media::AudioSource>();
  // Stops the test before sources[1] is read if the rig has fewer than two audio sources.
  ASSERT_GE(sources.size(), 2u);
  // A looping source cannot stop by reaching the end of its clip, so isPlaying() turns false only
  // because of the pause.
  sources[1]->loop = true;
  sources[1]->Play();
  Time::SetTimeScale(0.0f);
  Frames(1);
  EXPECT_TRUE(weapons->audioPaused);
  EXPECT_FALSE(sources[1]->isPlaying());
  Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_FALSE(weapons->audioPaused);
  EXPECT_TRUE(sources[1]->isPlaying());
}

// ---------------------------------------------------------------- throw forces, lights, scope, poses

struct ThrowCase {
  const char* name;
  bool dead;
  float forwardInput;
  float force;
  friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerWeaponsThrowTest : public PlayerWeaponsTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(PlayerWeaponsThrowTest, DropCopyIsPushedWithTheForceOfTheMoveAndTheDeath) {
  const ThrowCase& c = GetParam();
  BuildRig(3, 22);
  PastStartDelay();
  // Has to be in place before the drop, because the force follows the movement input.
  body->forwardInput = c.forwardInput;
  if (c.dead) {
    controller->SetHitPoints(0.0f);
    Frames(2);  // dropped in the update, pushed at the next physics step
  } else {
    Tap(Button::Drop);
  }
  for (const auto& g : engine.Objects()) {
    if (!g->IsAlive() || g->name != "FAMASDrop(Clone)") continue;
    const auto* rb = g->GetComponent<platform::physics::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // Mass 1: the impulse is the speed along the player's forward (+z).
    EXPECT_NEAR(rb->velocity.z, c.force, 0.01f);
    return;
  }
  FAIL() << "no drop copy";
}

// Moving forward doubles the standing force of 4 to 8 and moving backward halves it to 2. Death
// halves the first two to 4 and 2, but the backward force stays at 2.
INSTANTIATE_TEST_SUITE_P(Forces, PlayerWeaponsThrowTest,
                         ::testing::Values(ThrowCase{"AliveForward", false, 1.0f, 8.0f},
                                           ThrowCase{"AliveBackward", false, -1.0f, 2.0f},
                                           ThrowCase{"AliveStanding", false, 0.0f, 4.0f},
                                           ThrowCase{"DeadForward", true, 1.0f, 4.0f},
                                           ThrowCase{"DeadStanding", true, 0.0f, 2.0f},
                                           ThrowCase{"DeadBackward", true, -1.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWeaponsTest, ThirdPersonDropStartsAtThePlayerNotTheCamera) {
  BuildRig(3, 22);
  PastStartDelay();
  camera->GetComponent<platform::fps::CameraController>()->ToggleView();
  Frames(1);
  Settle();
  const auto from = player->transform().position();
  // Called directly with no frame after it, so the copy is still where it was placed, 0.25 below
  // and 0.25 in front of the player. A physics step would already have moved it.
  weapons->DropWeapon(3);
  for (const auto& g : engine.Objects()) {
    if (!g->IsAlive() || g->name != "FAMASDrop(Clone)") continue;
    const auto at = g->transform().position();
    EXPECT_NEAR(at.y, from.y - 0.25f, 1e-3f);
    EXPECT_NEAR(at.z, from.z + 0.25f, 1e-3f);
    return;
  }
  FAIL() << "no drop copy";
}

TEST_F(PlayerWeaponsTest, DeathDropPutsOutTheMuzzleFlash) {
  BuildRig(3, 22);
  PastStartDelay();
  auto* flash = Slot(3).muzzleFlash->GetComponent<platform::media::Renderer>();
  ASSERT_NE(flash, nullptr);
  controller->SetHitPoints(0.0f);
  // The flash must go out in the same update as the death, not later when the empty hand has been
  // taken.
  Frames(1);
  EXPECT_FALSE(flash->enabled());
}

TEST_F(PlayerWeaponsTest, LeavingALitWeaponSwitchesItsLightsOff) {
  BuildRig(6, 11);
  PastStartDelay();
  auto& rpd = Slot(6);
  // The lights have to be there and the cone has to be on first, or finding them off afterwards
  // would prove little.
  ASSERT_TRUE(rpd.usesLight);
  ASSERT_TRUE(rpd.lightCone->enabled());
  // No frame follows the call, so the lights must go off as the switch begins, while slot 6 is
  // still being lowered.
  weapons->SelectWeaponSlot(8);
  EXPECT_FALSE(rpd.lightCone->enabled());
  EXPECT_FALSE(rpd.spotLight->enabled());
  EXPECT_FALSE(rpd.pointLight->enabled());
}

TEST_F(PlayerWeaponsTest, LeavingAScopedSniperHidesTheOverlayAndRestoresItsScale) {
  BuildRig(3, 22);
  PastStartDelay();
  weapons->SelectWeaponSlot(15);
  Settle();
  GameObject& level = Make("GameUI");
  level.SetActive(false);  // only its overlay is wanted, not its start
  auto& controllerOfLevel = level.AddComponent<GamePlay_Controller>();
  GamePlay_Controller::m_Instance = platform::engine::Ref<GamePlay_Controller>(&controllerOfLevel);
  GameObject& overlay = Make("miaozhun");
  controllerOfLevel.miaozhun = &overlay;
  // Any scale other than 1 would do here; it makes the return to 1 visible.
  Slot(15).transform().localScale = {2.0f, 2.0f, 2.0f};
  weapons->SelectWeaponSlot(3);
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(Slot(15).transform().localScale, platform::engine::Vector3(1.0f));
}

TEST_F(PlayerWeaponsTest, RunningPoseSwitchesWithSprintBackBothWays) {
  BuildRig(3, 22);
  PastStartDelay();
  // Has to be set before the selection. It makes both halves of the switch use SprintBack: the old
  // weapon in place of Switch, and the new one in place of SwitchReverse.
  body->mayRun = true;
  weapons->SelectWeaponSlot(15);
  EXPECT_TRUE(camera->GetComponent<platform::media::Animator>()->WasTriggered("CamSwitch"));
  EXPECT_TRUE(AnimatorOf(3).WasTriggered("SprintBack"));
  EXPECT_FALSE(AnimatorOf(3).WasTriggered("Switch"));
  EXPECT_TRUE(Slot(3).sprintAnimState);
  Seconds(0.3f);
  EXPECT_TRUE(AnimatorOf(15).WasTriggered("SprintBack"));
  EXPECT_FALSE(AnimatorOf(15).WasTriggered("SwitchReverse"));
  EXPECT_TRUE(Slot(15).sprintAnimState);
}

struct BodyCase {
  const char* name;
  // Holds bits, not a plain flag: a value of 1 blocks the switch and a value of 2 does not.
  int hideWeapon;
  bool holdingObject;
  bool sprinting;
  bool onGround;
  bool switches;
  friend void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerWeaponsBodyTest : public PlayerWeaponsTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(PlayerWeaponsBodyTest, BodyStateDecidesWhetherNextSwitches) {
  const BodyCase& c = GetParam();
  BuildRig(3, 22);
  PastStartDelay();
  body->hideWeapon = c.hideWeapon;
  body->holdingObject = c.holdingObject;
  body->sprinting = c.sprinting;
  body->onGround = c.onGround;
  Tap(Button::SelectNext);
  Settle();
  EXPECT_EQ(weapons->currentWeapon, c.switches ? 15 : 3);
}

// Sprinting and being in the air block the switch only together. The rows with just one of the two
// still expect slot 15, which is the next owned slot after 3.
INSTANTIATE_TEST_SUITE_P(States, PlayerWeaponsBodyTest,
                         ::testing::Values(BodyCase{"Standing", 0, false, false, true, true},
                                           BodyCase{"WeaponHidden", 1, false, false, true, false},
                                           BodyCase{"OtherHideBitsOnly", 2, false, false, true, true},
                                           BodyCase{"HoldingAnObject", 0, true, false, true, false},
                                           BodyCase{"SprintingInTheAir", 0, false, true, false, false},
                                           BodyCase{"SprintingOnTheGround", 0, false, true, true, true},
                                           BodyCase{"FallingWithoutSprint", 0, false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DropGateCase {
  const char* name;
  Button button;
  bool sprinting;
  bool duplicates;
  bool droppable;
  bool dropped;
  friend void PrintTo(const DropGateCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerWeaponsDropGateTest : public PlayerWeaponsTest,
                                  public ::testing::WithParamInterface<DropGateCase> {};

TEST_P(PlayerWeaponsDropGateTest, DropNeedsADroppableUniqueWeaponAndNoSprint) {
  const DropGateCase& c = GetParam();
  BuildRig(3, 22);
  PastStartDelay();
  body->sprinting = c.sprinting;
  // Written after the rig has started, so that these values replace the ones the weapon was set up
  // with.
  Slot(3).dropDuplicates = c.duplicates;
  Slot(3).droppable = c.droppable;
  Tap(c.button);
  Settle();
  // Losing ownership and leaving a copy must go together. A weapon that did only one of them would
  // vanish or be doubled.
  EXPECT_EQ(Slot(3).owned, !c.dropped);
  EXPECT_EQ(DropCopies(), c.dropped ? 1 : 0);
}

// The first two rows show that either button drops the weapon. Each row after them changes one
// condition of the first row, so a failure points to a single gate.
INSTANTIATE_TEST_SUITE_P(
    Gates, PlayerWeaponsDropGateTest,
    ::testing::Values(DropGateCase{"DropButton", Button::Drop, false, false, true, true},
                      DropGateCase{"PadDown", Button::PadDown, false, false, true, true},
                      DropGateCase{"Sprinting", Button::Drop, true, false, true, false},
                      DropGateCase{"WouldDuplicate", Button::Drop, false, true, true, false},
                      DropGateCase{"NotDroppable", Button::Drop, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The off-hand pull starts first in the frame; the drop then sees it and keeps the weapon.
TEST_F(PlayerWeaponsTest, ThrowAndDropInOneFrameKeepTheWeapon) {
  BuildRig(3, 22);
  PastStartDelay();
  input->SetButton(Button::ThrowGrenade, true);
  input->SetButton(Button::Drop, true);
  Frames(1);
  EXPECT_TRUE(weapons->pullGrenadeState);
  input->SetButton(Button::ThrowGrenade, false);
  input->SetButton(Button::Drop, false);
  Settle();
  EXPECT_TRUE(Slot(3).owned);
  EXPECT_EQ(DropCopies(), 0);
  EXPECT_EQ(weapons->currentWeapon, 3);
}

TEST_F(PlayerWeaponsTest, NoOffhandThrowWhileTheCameraRotates) {
  BuildRig(3, 22);
  PastStartDelay();
  camera->GetComponent<platform::fps::CameraController>()->rotating = true;
  input->SetButton(Button::ThrowGrenade, true);
  Frames(1);
  EXPECT_FALSE(weapons->pullGrenadeState);
  EXPECT_FALSE(weapons->offhandThrowActive);
  // The button is still held while the rig settles, so this also shows that the blocked pull does
  // not begin a few frames later.
  Settle();
  EXPECT_EQ(weapons->currentWeapon, 3);
}

}  // namespace
}  // namespace gz::test
