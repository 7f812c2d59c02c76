/*
 * Checks ParseClock and FormatClock, which turn a scenario's clock text into a local time with a
 * UTC offset in minutes and back. One table holds texts that must be read, the next holds texts
 * that must give no value, and the last test sends a negative offset through both functions.
 */
#include "app/script/ClockSetting.h"

#include <gtest/gtest.h>

namespace gz::app::script {
namespace {
using platform::os::DateTime;

TEST(ClockSetting, ReadsDateTimeAndOffset) {
  struct Case {
    const char* text;
    DateTime local;
    int offset;
  };
  // The sign covers hours and minutes together: +05:30 is 5 * 60 + 30 = 330 and -08:00 is -480.
  // The local time stays as written, without the offset applied to it.
  for (const Case& c :
       {Case{"2026-01-05 10:00:00", DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 0},
        Case{"2026-01-05 10:00:00 +05:30", DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 330},
        Case{"2024-02-29 23:59:59 -08:00", DateTime::FromCivil(2024, 2, 29, 23, 59, 59), -480},
        Case{"2026-01-05T07:08:09", DateTime::FromCivil(2026, 1, 5, 7, 8, 9), 0},
        Case{"2026-01-05 10:00:00 +14:00", DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 840}}) {
    const auto clock = ParseClock(c.text);
    ASSERT_TRUE(clock.has_value()) << c.text;
    EXPECT_EQ(clock->local, c.local) << c.text;
    EXPECT_EQ(clock->utcOffsetMinutes, c.offset) << c.text;
  }
}

TEST(ClockSetting, RefusesWhatNamesNoRealMoment) {
  for (const char* text :
       {"", "2026-1-05 10:00:00", "2026-02-30 10:00:00", "2025-02-29 10:00:00", "2026-01-05 24:00:00",
        "2026-01-05 10:60:00", "2026-01-05 10:00", "2026-01-05", "2026-01-05 10:00:00 05:00",
        "2026-01-05 10:00:00 +15:00", "2026-01-05 10:00:00 +01:75", "2026-01-05 10:00:00 +01:00 extra",
        "0000-01-01 00:00:00", "2026-01-05 10:00:0x"}) {
    EXPECT_FALSE(ParseClock(text).has_value()) << text;
  }
}

TEST(ClockSetting, DefaultIsTheScenarioClockAndFormatsBack) {
  const ClockSetting clock;
  EXPECT_EQ(FormatClock(clock), "2026-01-05 10:00:00 +00:00");
  // -90 must come back as -(60 + 30). Reading the sign for the hours alone would give -60 + 30 =
  // -30.
  const auto back = ParseClock(FormatClock(ClockSetting{DateTime::FromCivil(2027, 3, 4, 5, 6, 7), -90}));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->utcOffsetMinutes, -90);
  EXPECT_EQ(back->local, DateTime::FromCivil(2027, 3, 4, 5, 6, 7));
}

}  // namespace
}  // namespace gz::app::script
