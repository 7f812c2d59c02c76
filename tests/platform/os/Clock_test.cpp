/*
 * Drives a clock by hand and checks that its local time moves by the steps given to it. The clock
 * pairs a local moment with an offset from UTC in minutes, and UTC time is the local time less
 * that offset. The default constructor takes its start from the machine, so its test allows for a
 * little time passing.
 */
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace platform::os {
namespace {

TEST(Clock, AdvancesOnlyByFrameStepsWithoutDrift) {
  Clock clock(DateTime::FromCivil(2026, 1, 5, 23, 59, 0), 60);
  // One step is about 166,666.67 ticks of 100 ns. Dropping the fraction each time would leave the
  // clock 2,400 ticks short after 3,600 steps and fail the exact comparison.
  for (int i = 0; i < 60 * 60; ++i) clock.Advance(1.0 / 60.0);  // one minute of 1/60 s frames
  EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 1, 6, 0, 0, 0));
  EXPECT_EQ(clock.UtcOffsetMinutes(), 60);
  // Midnight on the 6th less 60 minutes is 23:00 on the 5th, so the date goes back as well.
  EXPECT_EQ(clock.UtcNow(), DateTime::FromCivil(2026, 1, 5, 23, 0, 0));
}

TEST(Clock, IgnoresBackwardAndNonFiniteSteps) {
  Clock clock(DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 0);
  clock.Advance(-5.0);
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  clock.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 1, 5, 10, 0, 0));
}

TEST(Clock, SetRestartsFromTheNewMoment) {
  Clock clock(DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 0);
  clock.Advance(100.0);
  clock.Set(DateTime::FromCivil(2026, 3, 1, 8, 30, 0), -300);
  EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 3, 1, 8, 30, 0));
  EXPECT_EQ(clock.UtcOffsetMinutes(), -300);
}

TEST(Clock, DefaultStartsAtTheMachineLocalTime) {
  // Taken before the clock is built and cut to whole seconds, so the clock may read later than
  // this but should not read earlier.
  const std::time_t before = std::time(nullptr);
  const Clock clock;
  std::tm local{};
  localtime_r(&before, &local);
  const DateTime expected = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                local.tm_hour, local.tm_min, local.tm_sec);
  EXPECT_GE(clock.Now(), expected);
  EXPECT_LT(clock.Now().SecondsSince(expected), 5.0);
  // tm_gmtoff counts seconds, the clock's offset minutes.
  EXPECT_EQ(clock.UtcOffsetMinutes(), local.tm_gmtoff / 60);
}

}  // namespace
}  // namespace platform::os
