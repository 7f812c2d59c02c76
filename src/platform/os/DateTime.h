#pragma once
#include <compare>
#include <cstdint>
#include <optional>

namespace platform::os {

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local date and time: 100-ns ticks since 0001-01-01 00:00 in the proleptic Gregorian
// calendar, covering years 1 to 9999. No time zone is attached; Clock knows the offset.
// Arithmetic saturates at the ends of the range, so a wild stored value can never overflow.
class DateTime {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;  // 0001-01-01 00:00

  // Clamped into [MinValue, MaxValue].
  [[nodiscard]] static DateTime FromTicks(std::int64_t ticks);
  // The fields must form a valid date and time; TryFromCivil checks them.
  [[nodiscard]] static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                                          int millisecond = 0);
  [[nodiscard]] static std::optional<DateTime> TryFromCivil(int year, int month, int day, int hour,
                                                            int minute, int second, int millisecond = 0);
  [[nodiscard]] static DateTime MinValue() { return DateTime(); }
  [[nodiscard]] static DateTime MaxValue() { return FromTicks(kMaxTicks); }

  [[nodiscard]] static bool IsLeapYear(int year);
  [[nodiscard]] static int DaysInMonth(int year, int month);  // 0 for a month outside 1-12

  [[nodiscard]] std::int64_t Ticks() const { return ticks; }
  [[nodiscard]] int Year() const;
  [[nodiscard]] int Month() const;
  [[nodiscard]] int Day() const;
  [[nodiscard]] int Hour() const;
  [[nodiscard]] int Minute() const;
  [[nodiscard]] int Second() const;
  [[nodiscard]] int Millisecond() const;
  [[nodiscard]] Weekday DayOfWeek() const;
  [[nodiscard]] DateTime Date() const;  // the same day at midnight

  [[nodiscard]] DateTime AddTicks(std::int64_t delta) const;
  [[nodiscard]] DateTime AddSeconds(double seconds) const;  // rounded to the nearest tick
  [[nodiscard]] double SecondsSince(DateTime earlier) const;

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit constexpr DateTime(std::int64_t t) : ticks(t) {}

  struct Civil {
    int year, month, day;
  };
  [[nodiscard]] Civil CivilDate() const;

  std::int64_t ticks = 0;
};

}  // namespace platform::os
