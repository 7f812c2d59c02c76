/*
 * Writes and reads dates as month/day/year with a 12-hour clock, such as "1/5/2026 7:29:50 AM".
 * The parser eats the text from the front, field by field, and gives up with no value at the first
 * mismatch. Fractions of a second are not written, so a round trip loses them.
 */
#include "platform/os/CultureDate.h"

#include <fmt/format.h>

namespace platform::os {
namespace {
// Reads between minDigits and maxDigits decimal digits. A padded field ("01/05/2026 07:29:50 AM")
// reads too: the platform's own parser takes one, and a value typed in by hand often has it.
std::optional<int> ReadNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits) {
  std::size_t n = 0;
  while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9') ++n;
  if (n < minDigits) return std::nullopt;
  // Refuses a longer run of digits instead of splitting it: "123" is no month.
  if (n < text.size() && text[n] >= '0' && text[n] <= '9') return std::nullopt;  // too many digits
  int value = 0;
  // Cannot overflow, as callers allow at most four digits.
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + (text[i] - '0');
  text.remove_prefix(n);
  return value;
}

// Consumes the literal only on a match, so a failed "PM" leaves the text whole for "AM".
bool Expect(std::string_view& text, std::string_view literal) {
  if (!text.starts_with(literal)) return false;
  text.remove_prefix(literal.size());
  return true;
}
}  // namespace

std::string FormatCultureDate(DateTime moment) {
  const int hour = moment.Hour();
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", moment.Month(), moment.Day(), moment.Year(), hour12,
                     moment.Minute(), moment.Second(), hour < 12 ? "AM" : "PM");
}

std::optional<DateTime> ParseCultureDate(std::string_view text) {
  const auto month = ReadNumber(text, 1, 2);
  if (!month || !Expect(text, "/")) return std::nullopt;
  const auto day = ReadNumber(text, 1, 2);
  if (!day || !Expect(text, "/")) return std::nullopt;
  const auto year = ReadNumber(text, 4, 4);
  if (!year || !Expect(text, " ")) return std::nullopt;
  const auto hour12 = ReadNumber(text, 1, 2);
  if (!hour12 || !Expect(text, ":")) return std::nullopt;
  const auto minute = ReadNumber(text, 2, 2);
  if (!minute || !Expect(text, ":")) return std::nullopt;
  const auto second = ReadNumber(text, 2, 2);
  if (!second || !Expect(text, " ")) return std::nullopt;
  bool pm = false;
  if (Expect(text, "PM")) {
    pm = true;
  } else if (!Expect(text, "AM")) {
    return std::nullopt;
  }
  // The hour is checked before the remainder below, which would turn 0 or 13 into a valid hour.
  // Text left after AM or PM is refused too.
  if (!text.empty() || *hour12 < 1 || *hour12 > 12) return std::nullopt;
  // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
  const int hour = *hour12 % 12 + (pm ? 12 : 0);
  // The other fields had only their digits counted, so whether they form a date is decided here.
  return DateTime::TryFromCivil(*year, *month, *day, hour, *minute, *second);
}

}  // namespace platform::os
