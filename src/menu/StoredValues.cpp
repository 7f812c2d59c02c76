/*
 * Keeps the menu's moments as text in PlayerPrefs and reads them back so that they are never later
 * than the engine's clock. SaveTextDate and ReadTextDate form a pair over the same culture format;
 * the clock text and the checked count stand apart from them.
 */
#include "menu/StoredValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/os/CultureDate.h"
#include "platform/os/OsServices.h"
#include "progress/Wallet.h"

namespace gz::stored {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;
using platform::os::DateTime;
}  // namespace

DateTime Now() {
  return engine::Engine::Current().os().clock.Now();
}

DateTime Earliest() {
  return DateTime::FromCivil(2000, 1, 1, 0, 0, 0);
}

void SaveTextDate(std::string_view key, DateTime moment) {
  PlayerPrefs::SetString(key, platform::os::FormatCultureDate(moment));
}

DateTime ReadTextDate(std::string_view key) {
  const std::string text = PlayerPrefs::GetString(key);
  const DateTime now = Now();
  // The text keeps whole seconds only, so a moment saved this second may read up to 1 s ahead.
  const std::optional<DateTime> moment = platform::os::ParseCultureDate(text);
  // Taking the earlier of the two keeps a wait from starting with negative elapsed time: a text
  // half a second ahead reads as now.
  if (moment && *moment >= Earliest() && *moment <= now.AddSeconds(1.0)) return std::min(*moment, now);
  engine::Log::Warning(
      fmt::format("\"{}\" holds \"{}\", which is not a date up to now; the wait starts over", key, text));
  // Storing now gives the next read a valid date, so the wait advances from here instead of
  // starting over at each read.
  SaveTextDate(key, now);
  return now;
}

int Balance(std::string_view key) {
  return progress::NonNegative(key);
}

std::string FormatClock(int hours, int minutes, int seconds) {
  return fmt::format("{:02}:{:02}:{:02}", std::max(hours, 0), std::max(minutes, 0), std::max(seconds, 0));
}

}  // namespace gz::stored
