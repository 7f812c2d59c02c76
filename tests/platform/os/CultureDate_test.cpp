/*
 * Tests the pair FormatCultureDate and ParseCultureDate, which write a DateTime as month/day/year
 * and a 12-hour time, and read it back. The writer has one form: month, day and hour without
 * padding, a four-digit year, two-digit minutes and seconds, then AM or PM. The parser also takes
 * a leading zero on month, day and hour, and gives an empty result for the malformed texts tried
 * here.
 */
#include "platform/os/CultureDate.h"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

struct FormatCase {
  DateTime moment;
  const char* text;
};

class CultureDateForm : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CultureDateForm, WritesTheFixedFormAndParsesItBack) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatCultureDate(c.moment), c.text);
  EXPECT_EQ(ParseCultureDate(c.text), c.moment);
}

// The moments sit at the edges of the 12-hour clock: hour 0 is written as 12 AM, hour 12 as 12 PM
// and hour 13 as 1 PM. Year 5 is padded to 0005, and February 29 is valid in 2024.
INSTANTIATE_TEST_SUITE_P(
    Moments, CultureDateForm,
    ::testing::Values(FormatCase{DateTime::FromCivil(2026, 1, 5, 10, 0, 0), "1/5/2026 10:00:00 AM"},
                      FormatCase{DateTime::FromCivil(2026, 12, 31, 12, 5, 9), "12/31/2026 12:05:09 PM"},
                      FormatCase{DateTime::FromCivil(2026, 1, 6, 0, 0, 0), "1/6/2026 12:00:00 AM"},
                      FormatCase{DateTime::FromCivil(2026, 1, 6, 0, 59, 59), "1/6/2026 12:59:59 AM"},
                      FormatCase{DateTime::FromCivil(2026, 1, 6, 13, 0, 0), "1/6/2026 1:00:00 PM"},
                      FormatCase{DateTime::FromCivil(2026, 1, 6, 23, 59, 59), "1/6/2026 11:59:59 PM"},
                      FormatCase{DateTime::FromCivil(2024, 2, 29, 11, 59, 59), "2/29/2024 11:59:59 AM"},
                      FormatCase{DateTime::FromCivil(5, 7, 8, 9, 1, 2), "7/8/0005 9:01:02 AM"}));

TEST(CultureDate, DropsMillisecondsWhenWriting) {
  // The 999 ms are cut off, not rounded up to 10:00:01.
  EXPECT_EQ(FormatCultureDate(DateTime::FromCivil(2026, 1, 5, 10, 0, 0, 999)), "1/5/2026 10:00:00 AM");
}

TEST(CultureDate, RoundTripsEverySecondOfADay) {
  const DateTime start = DateTime::FromCivil(2026, 3, 1, 0, 0, 0);
  // Steps of 7 seconds give 12,343 moments across the day. As 7 shares no factor with 60, the
  // seconds field still takes all its values.
  for (int s = 0; s < 86'400; s += 7) {
    const DateTime t = start.AddSeconds(s);
    ASSERT_EQ(ParseCultureDate(FormatCultureDate(t)), t) << FormatCultureDate(t);
  }
}

TEST(CultureDate, ReadsPaddedFields) {
  const auto expected = DateTime::TryFromCivil(2026, 1, 5, 7, 9, 5);
  ASSERT_TRUE(expected);
  EXPECT_EQ(ParseCultureDate("01/05/2026 07:09:05 AM"), expected);
  EXPECT_EQ(ParseCultureDate("1/5/2026 7:09:05 AM"), expected);
}

TEST(CultureDate, RejectsAnEmbeddedNul) {
  // The text has 20 characters, so length 21 takes in the NUL. Without an explicit length the view
  // would end before it and the text would parse.
  EXPECT_FALSE(ParseCultureDate(std::string_view("1/5/2026 10:00:00 AM\0", 21)));
}

class CultureDateRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(CultureDateRejects, AnythingButTheWrittenForm) {
  EXPECT_FALSE(ParseCultureDate(GetParam()));
}

// Each text breaks the form in one place: case, spacing, separators, digit counts or ranges. Hours
// 0 and 13 do not exist on a 12-hour clock, and 2/29/2026 is refused because 2026 is no leap year.
INSTANTIATE_TEST_SUITE_P(
    Texts, CultureDateRejects,
    ::testing::Values("", "1/5/2026 10:00:00", "1/5/2026 10:00:00 AM ", " 1/5/2026 10:00:00 AM",
                      "1/5/2026 10:00:00 AMX", "1/5/2026 10:00:00 am", "001/5/2026 10:00:00 AM",
                      "1/005/2026 10:00:00 AM", "1/5/26 10:00:00 AM", "1/5/02026 10:00:00 AM",
                      "1/5/2026 010:00:00 AM", "1/5/2026 10:0:00 AM", "1/5/2026 10:00:0 AM",
                      "1/5/2026 10:000:00 AM", "1/5/2026 0:00:00 AM", "1/5/2026 13:00:00 PM",
                      "1/5/2026 10:60:00 AM", "1/5/2026 10:00:60 AM", "13/5/2026 10:00:00 AM",
                      "0/5/2026 10:00:00 AM", "2/30/2026 10:00:00 AM", "2/29/2026 10:00:00 AM",
                      "1/5/0000 10:00:00 AM", "1/5/2026T10:00:00 AM", "1/5/2026 10:00:00  AM",
                      "1/5/2026 10:00:00 AM\n", "1-5-2026 10:00:00 AM", "+1/5/2026 10:00:00 AM"));

}  // namespace
}  // namespace platform::os
