/*
 * Fixes how a weighted draw picks its entry: a uniform number is scaled by the total weight, and
 * the first entry whose running sum reaches it is chosen. The fixture's tests force the engine
 * generator's next number to hit exact boundaries, so each Force must come just before the draw it
 * is meant for. The seeded bags at the end draw without an engine and check the spread of many
 * draws and their repeatability.
 */
#include "menu/WeightedRandomBag.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/SceneFixture.h"

namespace gz::test {
namespace {

class WeightedRandomBagTest : public SceneFixture {
 protected:
  // The next draw of the engine generator, which an unseeded bag uses.
  void Force(double uniform) { engine.random().ForceNext(uniform); }
};

TEST_F(WeightedRandomBagTest, RunningSumsAndBoundariesGoToTheEarlierEntry) {
  WeightedRandomBag<std::string> bag;
  bag.AddEntry("a", 1.0);
  bag.AddEntry("b", 2.0);
  bag.AddEntry("c", 1.0);
  // The running sums are 1, 3 and 4, and the last one is also the bag's total.
  ASSERT_EQ(bag.entries.size(), 3u);
  EXPECT_DOUBLE_EQ(bag.entries[1].accumulatedWeight, 3.0);
  EXPECT_DOUBLE_EQ(bag.accumulatedWeight, 4.0);

  struct Case {
    double uniform;
    const char* item;
  };
  // r = uniform × 4: exactly 1 and exactly 3 sit on running sums.
  for (const Case& c : {Case{0.0, "a"}, Case{0.25, "a"}, Case{0.2500001, "b"}, Case{0.75, "b"},
                        Case{0.7500001, "c"}, Case{0.9999999, "c"}}) {
    // 0.25 × 4 = 1 equals the running sum of a and stays with a, while 0.2500001 × 4 = 1.0000004
    // is past it and goes to b.
    Force(c.uniform);
    EXPECT_EQ(bag.GetRandom(), c.item) << c.uniform;
  }
}

TEST_F(WeightedRandomBagTest, ZeroWeightsAtTheFrontComeUpOnlyForZeroAndFurtherBackNever) {
  WeightedRandomBag<int> bag;
  bag.AddEntry(10, 0.0);
  bag.AddEntry(11, 1.0);
  bag.AddEntry(12, 0.0);
  bag.AddEntry(13, 1.0);
  // r = 0 is already reached by the first entry's running sum of 0, the one case in which its zero
  // weight can win.
  Force(0.0);
  EXPECT_EQ(bag.GetRandom(), 10);
  Force(1e-12);
  EXPECT_EQ(bag.GetRandom(), 11);
  Force(0.5);  // r = 1, the shared running sum of 11 and 12
  EXPECT_EQ(bag.GetRandom(), 11);
  // r = 1.0000002 passes the sum of 1 that 11 and 12 share, so the draw skips 12 and lands on 13,
  // whose sum is 2.
  Force(0.5000001);
  EXPECT_EQ(bag.GetRandom(), 13);

  // 0.56 × 100 rounds a hair above 56, past the running sum that 20 shares with the empty 21 and 22.
  WeightedRandomBag<int> rounded;
  rounded.AddEntry(20, 56.0);
  rounded.AddEntry(21, 0.0);
  rounded.AddEntry(22, 0.0);
  rounded.AddEntry(23, 44.0);
  // A strict comparison would skip the three sums of 56 and give 23. The expected 20 means that
  // rounding must not push a draw over a boundary.
  Force(0.56);
  EXPECT_EQ(rounded.GetRandom(), 20);
}

TEST_F(WeightedRandomBagTest, AnEmptyBagGivesTheDefault) {
  WeightedRandomBag<int> ints;
  EXPECT_EQ(ints.GetRandom(), 0);
  WeightedRandomBag<std::string> texts;
  EXPECT_EQ(texts.GetRandom(), "");
}

TEST(WeightedRandomBagDraws, ManySeededDrawsFollowTheWeights) {
  // The lottery's weights, which sum to 100.
  constexpr std::array<double, 17> kWeights = {0,   12, 15,  16, 13, 4,  0.5, 2, 2.5,
                                               1.5, 1,  0.5, 6,  6,  10, 6,   4};
  // The fixed seed repeats the same draws in each run, so the tolerance below cannot fail now and
  // then by chance.
  WeightedRandomBag<int> bag(20260105);
  for (int i = 0; i < static_cast<int>(kWeights.size()); ++i)
    bag.AddEntry(i, kWeights[static_cast<std::size_t>(i)]);
  constexpr int kDraws = 100'000;
  std::array<int, 17> seen{};
  for (int n = 0; n < kDraws; ++n) {
    const int item = bag.GetRandom();
    ASSERT_GE(item, 0);
    ASSERT_LT(item, 17);
    ++seen[static_cast<std::size_t>(item)];
  }
  EXPECT_EQ(seen[0], 0);
  // Because the weights sum to 100 they read as percentages. Item 3 with weight 16 must come up
  // between 15500 and 16500 times in the 100000 draws.
  for (std::size_t i = 0; i < kWeights.size(); ++i)
    EXPECT_NEAR(100.0 * seen[i] / kDraws, kWeights[i], 0.5) << "item " << i;
}

TEST(WeightedRandomBagDraws, TheSameSeedDrawsTheSameItems) {
  WeightedRandomBag<int> a(7), b(7);
  // Both bags need the same entries in the same order, since the same number picks by running sum.
  for (auto* bag : {&a, &b}) {
    bag->AddEntry(1, 1.0);
    bag->AddEntry(2, 1.0);
  }
  for (int n = 0; n < 100; ++n) ASSERT_EQ(a.GetRandom(), b.GetRandom()) << n;
}

}  // namespace
}  // namespace gz::test
