/*
 * Tests ContactTracker, which compares the pairs overlapping in one step with what it remembers of
 * earlier steps and reports enters, stays, exits and collisions. A step runs in a fixed order:
 * BeginStep, Overlapping for each pair with its test result filled in, then FinishStep, which
 * hands out the transitions. Between steps, ForceEnter, ForceExit and Forget change the remembered
 * pairs directly.
 */
#include "platform/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gz::test {
namespace {
using platform::physics::detail::ContactEvent;
using platform::physics::detail::ContactTracker;
using Calls = std::vector<std::string>;

// One pair the broadphase reports in a step, with what the exact test found.
struct Overlap {
  // The two ids may come in either order; the tracker reports the lower one first, so {2, 1} comes
  // back as 1-2.
  std::uint32_t x;
  std::uint32_t y;
  bool touching = true;
  bool trigger = true;
};

std::string Name(ContactEvent kind) {
  switch (kind) {
    case ContactEvent::TriggerEnter:
      return "enter";
    case ContactEvent::TriggerStay:
      return "stay";
    case ContactEvent::TriggerExit:
      return "exit";
    case ContactEvent::CollisionEnter:
      return "collision";
  }
  return "?";
}

class ContactTrackerTest : public ::testing::Test {
 protected:
  // One step: the overlaps in the order given; the transitions as "enter 1-2".
  Calls Step(const std::vector<Overlap>& overlaps) {
    tracker.BeginStep();
    for (const Overlap& o : overlaps) {
      // Overlapping returns a reference to the tracker's own record of the pair, so the result has
      // to be written into it before FinishStep reads it.
      auto& pair = tracker.Overlapping(o.x, o.y, o.trigger);
      pair.tested = true;
      pair.touching = o.touching;
    }
    std::vector<ContactTracker::Transition> out;
    tracker.FinishStep(out);
    Calls calls;
    for (const auto& t : out)
      calls.push_back(Name(t.kind) + " " + std::to_string(t.a) + "-" + std::to_string(t.b));
    return calls;
  }

  ContactTracker tracker;
};

TEST_F(ContactTrackerTest, TriggerPairEntersStaysAndExitsThenIsForgotten) {
  EXPECT_EQ(Step({{1, 2}}), Calls{"enter 1-2"});
  EXPECT_EQ(Step({{2, 1}}), Calls{"stay 1-2"});
  EXPECT_EQ(Step({{1, 2}}), Calls{"stay 1-2"});
  EXPECT_EQ(Step({}), Calls{"exit 1-2"});
  EXPECT_EQ(Step({}), Calls{});
  EXPECT_EQ(tracker.size(), 0u);
}

TEST_F(ContactTrackerTest, BoundsThatOverlapWithoutTouchingReportNothing) {
  EXPECT_EQ(Step({{1, 2, false}}), Calls{});
  EXPECT_EQ(tracker.size(), 1u);  // kept while the bounds overlap, so its test can be reused
  EXPECT_EQ(Step({{1, 2, true}}), Calls{"enter 1-2"});
  EXPECT_EQ(Step({{1, 2, false}}), Calls{"exit 1-2"});  // bounds still overlap, shapes apart
  EXPECT_EQ(Step({}), Calls{});
  EXPECT_EQ(tracker.size(), 0u);
}

TEST_F(ContactTrackerTest, SolidPairOnlyReportsItsEnterUntilItHasBeenApart) {
  // The last field makes the pair solid. Such a pair reports neither stay nor exit, and the empty
  // step below is what lets it collide again.
  const Overlap solid{3, 4, true, false};
  EXPECT_EQ(Step({solid}), Calls{"collision 3-4"});
  EXPECT_EQ(Step({solid}), Calls{});
  EXPECT_EQ(Step({}), Calls{});
  EXPECT_EQ(Step({solid}), Calls{"collision 3-4"});
}

TEST_F(ContactTrackerTest, TransitionsComeInIdOrderWhateverTheBroadphaseOrder) {
  EXPECT_EQ(Step({{7, 5}, {9, 1}, {5, 2}, {3, 1}}),
            (Calls{"enter 1-3", "enter 1-9", "enter 2-5", "enter 5-7"}));
  // Exits are sorted in among the stays by lower id, then higher id, not added at the end.
  EXPECT_EQ(Step({{3, 1}, {5, 7}}), (Calls{"stay 1-3", "exit 1-9", "exit 2-5", "stay 5-7"}));
}

TEST_F(ContactTrackerTest, ForcedPairStaysWithoutGeometryAndMustComeApartAfterItsForcedExit) {
  EXPECT_TRUE(tracker.ForceEnter(2, 1, true));
  EXPECT_FALSE(tracker.ForceEnter(1, 2, true));  // already inside: no second enter
  EXPECT_EQ(Step({}), Calls{"stay 1-2"});
  EXPECT_EQ(Step({{1, 2}}), Calls{"stay 1-2"});
  EXPECT_TRUE(tracker.ForceExit(1, 2));  // still touching
  EXPECT_FALSE(tracker.ForceExit(1, 2));
  EXPECT_EQ(Step({{1, 2}}), Calls{});  // no enter while they still touch
  // The shapes come apart here, which lifts the block left by the forced exit. No exit is
  // reported, since the pair was already out.
  EXPECT_EQ(Step({{1, 2, false}}), Calls{});
  EXPECT_EQ(Step({{1, 2}}), Calls{"enter 1-2"});
}

TEST_F(ContactTrackerTest, ForcedExitOfAPairApartLetsItEnterAtOnce) {
  EXPECT_TRUE(tracker.ForceEnter(1, 2, true));
  EXPECT_EQ(Step({}), Calls{"stay 1-2"});
  EXPECT_TRUE(tracker.ForceExit(1, 2));
  // The pair had no overlap in the step before its forced exit, so it has nothing to come apart
  // from and may enter straight away.
  EXPECT_EQ(Step({{1, 2}}), Calls{"enter 1-2"});
}

TEST_F(ContactTrackerTest, UnknownPairHasNoForcedExit) {
  EXPECT_FALSE(tracker.ForceExit(1, 2));
  Step({{1, 2, false}});
  EXPECT_FALSE(tracker.ForceExit(1, 2));  // known, but never entered
}

TEST_F(ContactTrackerTest, PairThatChangesKindStartsOverQuietly) {
  EXPECT_EQ(Step({{1, 2, true, true}}), Calls{"enter 1-2"});
  EXPECT_EQ(Step({{1, 2, true, false}}), Calls{"collision 1-2"});  // no trigger exit first
  EXPECT_EQ(Step({{1, 2, true, true}}), Calls{"enter 1-2"});
}

TEST_F(ContactTrackerTest, ForgottenColliderLeavesWithoutExits) {
  Step({{1, 2}, {2, 3}, {1, 3}});
  // Drops 1-2 and 2-3 but leaves 1-3, which goes on with a stay in the next step; no exits are
  // reported for the dropped pairs.
  tracker.Forget(2);
  EXPECT_EQ(tracker.Find(1, 2), nullptr);
  EXPECT_NE(tracker.Find(3, 1), nullptr);
  EXPECT_EQ(Step({{1, 3}}), Calls{"stay 1-3"});
}

}  // namespace
}  // namespace gz::test
