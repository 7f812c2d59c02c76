/*
 * Tests a date value that counts 100-nanosecond ticks from midnight on 1 January of year 1. Civil
 * fields are turned into ticks and read back, and TryFromCivil must refuse fields that name no
 * real date or time. Arithmetic must carry across days and years, and must stop at MinValue or
 * MaxValue when a result would leave the range.
 */
#include "platform/os/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace platform::os {
namespace {

// Holds one date in both forms. The tick count is a fixed number of its own, so an error made
// equally in both conversions cannot cancel itself out.
struct CivilCase {
  int year, month, day, hour, minute, second;
  std::int64_t ticks;  // from a common ticks date type
  Weekday weekday;
};

class DateTimeCivil : public ::testing::TestWithParam<CivilCase> {};

TEST_P(DateTimeCivil, MatchesKnownTicksAndRoundTrips) {
  const CivilCase& c = GetParam();
  const DateTime t = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second);
  EXPECT_EQ(t.Ticks(), c.ticks);
  EXPECT_EQ(t.Year(), c.year);
  EXPECT_EQ(t.Month(), c.month);
  EXPECT_EQ(t.Day(), c.day);
  EXPECT_EQ(t.Hour(), c.hour);
  EXPECT_EQ(t.Minute(), c.minute);
  EXPECT_EQ(t.Second(), c.second);
  EXPECT_EQ(t.DayOfWeek(), c.weekday);
}

// The 1970 row is 719,162 days of 864,000,000,000 ticks. The others cover tick zero, a leap day in
// a year divisible by 400, the day after the 28-day February of 1900, and the last whole second of
// year 9999.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTimeCivil,
    ::testing::Values(CivilCase{1, 1, 1, 0, 0, 0, 0, Weekday::Monday},
                      CivilCase{1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, Weekday::Thursday},
                      CivilCase{2000, 2, 29, 12, 0, 0, 630'874'224'000'000'000, Weekday::Tuesday},
                      CivilCase{2026, 1, 5, 10, 0, 0, 639'032'040'000'000'000, Weekday::Monday},
                      CivilCase{1900, 3, 1, 0, 0, 0, 599'317'056'000'000'000, Weekday::Thursday},
                      CivilCase{9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000, Weekday::Friday}));

TEST(DateTime, ValidatesCivilFields) {
  EXPECT_TRUE(DateTime::TryFromCivil(2024, 2, 29, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(2023, 2, 29, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(1900, 2, 29, 0, 0, 0));  // century, not a leap year
  // 2000 divides by 400, so unlike 1900 it keeps its leap day.
  EXPECT_TRUE(DateTime::TryFromCivil(2000, 2, 29, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 4, 31, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 13, 1, 0, 0, 0));
  // Years run from 1 to 9999; this line and the next try the neighbours on either side.
  EXPECT_FALSE(DateTime::TryFromCivil(0, 1, 1, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(10000, 1, 1, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 1, 1, 24, 0, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 1, 1, 0, 60, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 1, 1, 0, 0, 60));
  // The optional last field is milliseconds, from 0 to 999.
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 1, 1, 0, 0, 0, 1000));
}

TEST(DateTime, DateAndArithmeticCrossDayAndYearBoundaries) {
  const DateTime t = DateTime::FromCivil(2026, 12, 31, 23, 59, 30, 250);
  EXPECT_EQ(t.Millisecond(), 250);
  EXPECT_EQ(t.Date(), DateTime::FromCivil(2026, 12, 31, 0, 0, 0));
  const DateTime next = t.AddSeconds(30);
  // 23:59:30.250 plus 30 seconds is 00:00:00.250 on the next day; the milliseconds carry over
  // untouched.
  EXPECT_EQ(next, DateTime::FromCivil(2027, 1, 1, 0, 0, 0, 250));
  EXPECT_DOUBLE_EQ(next.SecondsSince(t), 30.0);
  // The result is the receiver less the argument, so an earlier receiver gives a negative number.
  EXPECT_DOUBLE_EQ(t.SecondsSince(next), -30.0);
  EXPECT_LT(t, next);
  // 0.25 has an exact binary form, so taking it from .250 lands on .000 precisely.
  EXPECT_EQ(t.AddSeconds(-0.25).Millisecond(), 0);
  // A whole day more keeps the time of day, which Date then cuts off.
  EXPECT_EQ(t.AddTicks(DateTime::kTicksPerDay).Date(), DateTime::FromCivil(2027, 1, 1, 0, 0, 0));
}

TEST(DateTime, ArithmeticSaturatesInsteadOfOverflowing) {
  // A stored seconds count far out of range must not wrap a signed 64-bit value.
  const DateTime t = DateTime::FromCivil(2026, 1, 5, 10, 0, 0);
  // The moment is already about 6.4e17 ticks, so a plain sum would pass INT64_MAX, and signed
  // overflow is undefined in C++.
  EXPECT_EQ(t.AddTicks(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(t.AddTicks(INT64_MIN), DateTime::MinValue());
  EXPECT_EQ(t.AddSeconds(1e300), DateTime::MaxValue());
  EXPECT_EQ(t.AddSeconds(-1e300), DateTime::MinValue());
  // NaN compares false with both limits, so a range check alone would not catch it. The moment
  // must stay as it was.
  EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()), t);
  EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
}

}  // namespace
}  // namespace platform::os
