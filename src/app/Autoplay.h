#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/script/ClockSetting.h"

namespace gz::app {

struct AutoplayOptions {
  int firstLevel = 1;
  int lastLevel = 30;
  int runs = 1;
  std::uint32_t seed = 1;
  script::ClockSetting clock;
  std::filesystem::path dataDir;     // empty: each run on a fresh store in memory
  std::filesystem::path report;      // empty: no CSV
  std::filesystem::path chart;       // empty: no chart; else an SVG drawn by gnuplot
  std::ostream* progress = nullptr;  // a terminal: one line of run, level and elapsed time, rewritten
};

// One level played once.
struct LevelRow {
  int run = 0;
  int level = 0;
  bool won = false;
  double gameSeconds = 0.0;
  int kills = 0;
  int headShots = 0;
  int deaths = 0;
  int cash = 0;
  int gold = 0;
  int energy = 0;
  int weaponsOwned = 0;
  // Printed on the level's line, not in the CSV.
  int grenades = 0;  // owned after the level
  int firstAid = 0;
  int grenadesThrown = 0;
  int firstAidUsed = 0;
  int upgradeLevels = 0;  // bought over every owned weapon
  int adsWatched = 0;     // rewarded videos in the session's menus
};

inline constexpr int kAutoplayLastLevel = 300;

// Parses "A-B" (or "N") into a range inside 1 … kAutoplayLastLevel; the reason on failure.
bool ParseLevelRange(const std::string& text, int& first, int& last, std::string& why);

// Plays levels 1 … lastLevel of each run from a fresh store and reports the levels of the range.
// Exit 0 when the last level was won in every run, 1 otherwise; 2 when the report or the chart
// could not be written, and 3, before all others, when the store of dataDir could not be.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err,
                std::vector<LevelRow>* rows = nullptr);

}  // namespace gz::app
