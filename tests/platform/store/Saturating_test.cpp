/*
 * Checks that SaturatingAdd clamps a sum that would overflow int to INT_MAX or INT_MIN and adds
 * normally otherwise. Each case runs with its operands in both orders, so the table needs a pair
 * only once.
 */
#include "platform/store/Saturating.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform::store {
namespace {

struct SumCase {
  int a, b, sum;
};

class SaturatingSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(SaturatingSum, StopsAtTheEndsOfTheRange) {
  EXPECT_EQ(SaturatingAdd(GetParam().a, GetParam().b), GetParam().sum);
  EXPECT_EQ(SaturatingAdd(GetParam().b, GetParam().a), GetParam().sum);
}

// INT_MAX - 1 plus 1 lands on the limit without overflowing, and INT_MIN plus INT_MAX is -1.
INSTANTIATE_TEST_SUITE_P(Cases, SaturatingSum,
                         ::testing::Values(SumCase{2, 3, 5}, SumCase{-7, 3, -4}, SumCase{INT_MAX, 0, INT_MAX},
                                           SumCase{INT_MAX, 1, INT_MAX}, SumCase{INT_MAX - 1, 1, INT_MAX},
                                           SumCase{INT_MAX, INT_MAX, INT_MAX}, SumCase{INT_MIN, -1, INT_MIN},
                                           SumCase{INT_MIN, INT_MIN, INT_MIN},
                                           SumCase{INT_MIN, INT_MAX, -1}));

}  // namespace
}  // namespace platform::store
