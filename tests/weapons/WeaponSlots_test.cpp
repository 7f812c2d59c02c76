/*
 * Checks lookup, cycling, counting and carrying on a list of weapons addressed by slot. The
 * fixture owns the weapons and assigns references to them once; the tests then change flags on the
 * weapons themselves, and the list sees the change without a new Assign. Cycling runs one
 * parameterised test over a table of cases.
 */
#include "weapons/WeaponSlots.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gz {
namespace {
using platform::fps::WeaponBehavior;

constexpr int kLast = 6;
constexpr int kNoWeapon = 4;  // a slot the list leaves empty

// Slots 0 … 6 of plain weapons, none owned; slot 4 holds none. No scene: the class reads flags only.
class WeaponSlotsTest : public ::testing::Test {
 protected:
  WeaponSlotsTest() {
    std::vector<platform::engine::Ref<WeaponBehavior>> bySlot;
    for (int i = 0; i <= kLast; ++i) {
      auto& w = weapons.emplace_back(std::make_unique<WeaponBehavior>());
      // Starting unowned means that the slots a test passes to Own are the whole owned set.
      w->owned = false;
      // A weapon is still created for slot 4, which keeps indexes in weapons equal to slot
      // numbers; only the list receives null.
      bySlot.emplace_back(i == kNoWeapon ? nullptr : w.get());
    }
    slots.Assign(std::move(bySlot));
  }
  void Own(const std::vector<int>& owned) {
    for (int s : owned) W(s).owned = true;
  }
  WeaponBehavior& W(int slot) { return *weapons[static_cast<std::size_t>(slot)]; }
  // Reads back through the list rather than the weapons vector, so a null slot is passed over and
  // can never appear in the result.
  [[nodiscard]] std::set<int> Owned() const {
    std::set<int> out;
    for (int i = 0; i <= slots.Last(); ++i)
      if (const auto* w = slots.At(i); w && w->owned) out.insert(i);
    return out;
  }

  // Declared before slots, so it is destroyed after it and the references never outlive their
  // weapons. The unique_ptrs also keep each weapon's address fixed while the vector grows.
  std::vector<std::unique_ptr<WeaponBehavior>> weapons;
  WeaponSlots slots;
};

TEST_F(WeaponSlotsTest, AtIsNullOutsideTheListAndForAnEmptySlot) {
  EXPECT_EQ(slots.At(0), &W(0));
  EXPECT_EQ(slots.At(kLast), &W(kLast));
  EXPECT_EQ(slots.At(kNoWeapon), nullptr);
  EXPECT_EQ(slots.At(-1), nullptr);
  EXPECT_EQ(slots.At(kLast + 1), nullptr);
  EXPECT_EQ(slots.Last(), kLast);
}

// One cycling step. skip is used going forward only, where -1 skips nothing; an expected -1 means
// that no other slot qualifies.
struct CycleCase {
  const char* name;
  std::vector<int> owned;
  std::vector<int> ineligible;
  int from;
  bool forward;
  int skip;
  int expected;
  // GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
  // bytes.
  friend void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }
};

class WeaponSlotsCycleTest : public WeaponSlotsTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(WeaponSlotsCycleTest, FindsTheFirstOtherOwnedEligibleSlot) {
  const CycleCase& c = GetParam();
  Own(c.owned);
  for (int s : c.ineligible) W(s).cycleEligible = false;
  EXPECT_EQ(c.forward ? slots.Next(c.from, c.skip) : slots.Previous(c.from), c.expected);
}

// NextPassesOverTheSkippedSlot, traced from slot 2: 3 is not owned, 4 is empty, 5 is skipped, 6 is
// not owned, the search wraps, 0 is not owned, and 1 is the answer.
INSTANTIATE_TEST_SUITE_P(
    Cycling, WeaponSlotsCycleTest,
    ::testing::Values(CycleCase{"NextSkipsNotOwnedAndIneligible", {1, 2, 5}, {2}, 1, true, -1, 5},
                      CycleCase{"NextWrapsToTheBottom", {0, 2}, {}, 2, true, -1, 0},
                      CycleCase{"NextReachesTheLastSlot", {1, kLast}, {}, 1, true, -1, kLast},
                      CycleCase{"NextPassesOverTheSkippedSlot", {1, 2, 5}, {}, 2, true, 5, 1},
                      CycleCase{"PreviousGoesDown", {1, 3, 5}, {}, 5, false, -1, 3},
                      CycleCase{"PreviousReachesTheEmptyHand", {0, 3}, {}, 3, false, -1, 0},
                      // The wrap starts at the last slot itself, not the one below it.
                      CycleCase{"PreviousWrapsToTheLastSlot", {2, kLast}, {}, 2, false, -1, kLast},
                      CycleCase{"PreviousWrapsPastIneligible", {2, 5, kLast}, {kLast}, 2, false, -1, 5},
                      CycleCase{"NextAloneFindsNothing", {3}, {}, 3, true, -1, -1},
                      CycleCase{"PreviousAloneFindsNothing", {3}, {}, 3, false, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponSlotsTest, CountCarriedLeavesOutTheEmptyHandAndUncountedWeapons) {
  // Five are owned; slot 0 is the empty hand and slot 2 is uncounted, which leaves 1, 3 and 6.
  Own({0, 1, 2, 3, kLast});
  W(2).countedInTotal = false;
  EXPECT_EQ(slots.CountCarried(), 3);
}

TEST_F(WeaponSlotsTest, CarryOnlyKeepsTheEmptyHandTheTwoGivenAndTheLastSlot) {
  Own({0, 1, 2, 3, 5, kLast});
  // Slots 1 and 3 lose their owned flag, while 0 and 6 keep theirs without being named.
  slots.CarryOnly(2, 5);
  EXPECT_EQ(Owned(), (std::set<int>{0, 2, 5, kLast}));
}

}  // namespace
}  // namespace gz
