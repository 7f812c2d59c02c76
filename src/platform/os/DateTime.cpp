/*
 * Converts between calendar fields and a single tick count, and does saturating arithmetic on that
 * count. Calendar input becomes a day number, then ticks; Year, Month and Day run the inverse
 * through CivilDate on each call, while the time-of-day getters only divide and take remainders.
 * FromTicks clamps the count to 0 through kMaxTicks, so those divisions never meet a negative
 * number.
 */
#include "platform/os/DateTime.h"

#include <algorithm>
#include <cmath>

namespace platform::os {
namespace {
// Days from 0001-01-01 to 1970-01-01, so the civil algorithms below can stay epoch-based.
constexpr std::int64_t kDaysTo1970 = 719'162;

// Howard Hinnant's days_from_civil: days since 1970-01-01 for a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years start in March here, which puts the leap day last: 2024-02-29 counts as month 11 of
  // 2023.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // The 153-based fraction gives the days before a month counted from March: 0 for March, 31 for
  // April, 61 for May.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146'097 + doe - 719'468;
}

std::int64_t ClampTicks(std::int64_t t) {
  return std::clamp<std::int64_t>(t, 0, DateTime::kMaxTicks);
}
}  // namespace

DateTime DateTime::FromTicks(std::int64_t t) {
  return DateTime(ClampTicks(t));
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  // Nothing is checked here, so an impossible day rolls over: 2023-02-29 becomes March 1.
  const std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  const std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
  return FromTicks(days * kTicksPerDay + seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond);
}

std::optional<DateTime> DateTime::TryFromCivil(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // DaysInMonth returns 0 for a bad month, but the month has already been checked above.
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  return FromCivil(year, month, day, hour, minute, second, millisecond);
}

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::Civil DateTime::CivilDate() const {
  // Hinnant's civil_from_days.
  const std::int64_t z = ticks / kTicksPerDay - kDaysTo1970 + 719'468;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t doe = z - era * 146'097;
  // The corrections take out leap days before dividing by 365. On the era's last day, doe 146096,
  // they give 145999 / 365 = 399; without the final term the result would be 400, one year too
  // far.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp 10 and 11 are January and February, which belong to the next civil year, hence the extra 1
  // below.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}

int DateTime::Year() const {
  return CivilDate().year;
}
int DateTime::Month() const {
  return CivilDate().month;
}
int DateTime::Day() const {
  return CivilDate().day;
}
int DateTime::Hour() const {
  return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
  // A day holds a whole number of hours, so the day part need not be removed first.
  return static_cast<int>(ticks / (60 * kTicksPerSecond) % 60);
}
int DateTime::Second() const {
  return static_cast<int>(ticks / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
  return static_cast<int>(ticks / kTicksPerMillisecond % 1000);
}

Weekday DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<Weekday>((ticks / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(ticks - ticks % kTicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t delta) const {
  // Both sides stay within about 3.2e18 after the clamp, so the sum cannot overflow.
  const std::int64_t bounded = std::clamp<std::int64_t>(delta, -kMaxTicks - 1, kMaxTicks + 1);
  return FromTicks(ticks + bounded);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN would pass through the clamp, and llround has no defined result for it.
  if (std::isnan(seconds)) return *this;
  const double limit = static_cast<double>(kMaxTicks) + 1.0;
  // Clamping while still a double keeps llround within the 64-bit range, even for infinite
  // seconds.
  const double delta = std::clamp(seconds * static_cast<double>(kTicksPerSecond), -limit, limit);
  return AddTicks(std::llround(delta));
}

double DateTime::SecondsSince(DateTime earlier) const {
  // Subtracting as integers first keeps small differences between large tick counts exact. The
  // result is negative when `earlier` is in fact later.
  return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(kTicksPerSecond);
}

}  // namespace platform::os
