/*
 * Checks curve evaluation at, between and beyond the keys, and with keys given out of time order,
 * a NaN time or no keys.
 */
#include "platform/engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::engine {
namespace {

TEST(AnimationCurve, EndsHoldAndEaseInOutIsFlatAtBothEnds) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(ease.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(ease.Evaluate(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow finish
  EXPECT_EQ(ease.Evaluate(std::nanf("")), 0.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, LinearFollowsTheLineAndKeysAreSortedByTime) {
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  // The later key is given first. Once sorted, the curve rises from 0 to 10 with flat ends, so
  // halfway in time gives half the rise, 5.
  const AnimationCurve shuffled({{1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
  EXPECT_EQ(shuffled.keys().front().time, 0.0f);
  EXPECT_FLOAT_EQ(shuffled.Evaluate(0.5f), 5.0f);
}

}  // namespace
}  // namespace platform::engine
