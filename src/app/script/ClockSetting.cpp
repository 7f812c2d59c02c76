/*
 * Converts between clock text and ClockSetting. The one-text ParseClock splits at spaces and
 * passes the pieces to the three-part version, which reads fixed-width numbers through Fields and
 * Digits and leaves the calendar check to DateTime. A malformed piece makes the whole result
 * nullopt. FormatClock writes the spaced form with an offset, which ParseClock reads back.
 */
#include "app/script/ClockSetting.h"

#include <fmt/format.h>

#include <cstdlib>
#include <vector>

namespace gz::app::script {
namespace {
using platform::os::DateTime;

// Exactly `digits` decimal digits.
std::optional<int> Digits(std::string_view text, std::size_t digits) {
  // The exact width rules out "5" for "05", and it also bounds the value, so the sum below can't
  // overflow an int.
  if (text.size() != digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "AAAA<sep>BB<sep>CC" with the given field widths.
std::optional<std::vector<int>> Fields(std::string_view text, char sep, std::vector<std::size_t> widths) {
  std::vector<int> out;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // The last field takes all remaining text, so a surplus separator ends up in Digits and is
    // refused.
    const std::size_t end = i + 1 < widths.size() ? text.find(sep) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    auto value = Digits(text.substr(0, end), widths[i]);
    if (!value) return std::nullopt;
    out.push_back(*value);
    // Drops the field and its separator; after the last field end + 1 lies past the end, hence the
    // min.
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return out;
}
}  // namespace

std::optional<ClockSetting> ParseClock(std::string_view date, std::string_view time,
                                       std::string_view offset) {
  const auto d = Fields(date, '-', {4, 2, 2});
  const auto t = Fields(time, ':', {2, 2, 2});
  if (!d || !t) return std::nullopt;
  const auto local = DateTime::TryFromCivil((*d)[0], (*d)[1], (*d)[2], (*t)[0], (*t)[1], (*t)[2]);
  if (!local) return std::nullopt;
  int minutes = 0;
  if (!offset.empty()) {
    if (offset[0] != '+' && offset[0] != '-') return std::nullopt;
    const auto o = Fields(offset.substr(1), ':', {2, 2});
    if (!o || (*o)[1] > 59) return std::nullopt;
    minutes = (*o)[0] * 60 + (*o)[1];
    // The limit applies to the total: "+14:00" gives 840 and passes, "+14:01" gives 841 and fails.
    // "-05:30" becomes -330.
    if (minutes > 14 * 60) return std::nullopt;
    if (offset[0] == '-') minutes = -minutes;
  }
  return ClockSetting{*local, minutes};
}

std::optional<ClockSetting> ParseClock(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    // Skipping spaces singly lets runs of them, leading or trailing, count as one gap.
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', i), text.size());
    parts.push_back(text.substr(i, end - i));
    i = end;
  }
  if (parts.size() == 1) {  // also "YYYY-MM-DDTHH:MM:SS"
    // This form takes no offset: in "T10:00:00+02:00" the seconds field would be too long.
    const auto tee = parts[0].find('T');
    if (tee == std::string_view::npos) return std::nullopt;
    return ParseClock(parts[0].substr(0, tee), parts[0].substr(tee + 1));
  }
  if (parts.size() == 2) return ParseClock(parts[0], parts[1]);
  if (parts.size() == 3) return ParseClock(parts[0], parts[1], parts[2]);
  return std::nullopt;
}

std::string FormatClock(const ClockSetting& clock) {
  const DateTime& t = clock.local;
  // The sign is printed separately, so -330 comes out as "-05:30" and not with a minus in both
  // halves.
  const int off = std::abs(clock.utcOffsetMinutes);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}{:02}:{:02}", t.Year(), t.Month(), t.Day(),
                     t.Hour(), t.Minute(), t.Second(), clock.utcOffsetMinutes < 0 ? '-' : '+', off / 60,
                     off % 60);
}

}  // namespace gz::app::script
