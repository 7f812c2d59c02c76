#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ClockSetting.h"

namespace gz::app {

// How well the bot plays: expert aims at once and perfectly, as it always did.
enum class Skill { Novice, Casual, Expert };

// What a skill does in a fight. The times and chances drawn from them come from the run's seed.
struct SkillSetting {
  double reactionSeconds = 0.0;   // mean time from first seeing an enemy to acting on it
  float aimErrorDegrees = 0.0f;   // the aim's first miss at an enemy, shrinking while the aim is held
  double aimSettleSeconds = 1.0;  // the time the miss takes to shrink to a third
  float turnDegreesPerSecond = 300.0f;
  float forgetReload = 0.0f;    // chance to leave a half-empty magazine between fights
  float forgetFirstAid = 0.0f;  // chance to let low hit points pass without a kit
  float giveUp = 0.0f;          // chance to leave the level at a death instead of reviving
};

[[nodiscard]] SkillSetting DefaultSetting(Skill skill);
[[nodiscard]] std::string_view NameOf(Skill skill);
// Parses "novice", "casual", "expert" or a comma list of them; the reason on failure.
bool ParseSkills(const std::string& text, std::vector<Skill>& skills, std::string& why);

struct AutoplayOptions {
  int firstLevel = 1;
  int lastLevel = 30;
  int runs = 1;
  std::uint32_t seed = 1;
  script::ClockSetting clock;
  std::filesystem::path dataDir;             // empty: each run on a fresh store in memory
  std::filesystem::path report;              // empty: no CSV
  std::filesystem::path chart;               // empty: no chart; else an SVG drawn by gnuplot
  std::filesystem::path reportHtml;          // empty: no HTML report
  std::vector<Skill> skills{Skill::Expert};  // each plays all the runs
  std::ostream* progress = nullptr;          // a terminal: one line of run, level and elapsed time, rewritten
};

// What the cash and gold went on, a column of each in the CSV.
enum class Spending { Weapons, Upgrades, Energy, Grenades, FirstAid, Wheel, Lottery, Chests, Other };
inline constexpr int kSpendings = 9;
inline constexpr std::array<std::string_view, kSpendings> kSpendingNames = {
    "weapons", "upgrades", "energy", "grenades", "first_aid", "wheel", "lottery", "chests", "other"};
// The rewarded videos the bot watches, by what they pay.
enum class Video { Gold, Cash, Chest, Wheel, Lottery, Energy, Grenade, FirstAid };
inline constexpr int kVideos = 8;
inline constexpr std::array<std::string_view, kVideos> kVideoNames = {
    "gold", "cash", "chest", "wheel", "lottery", "energy", "grenade", "first_aid"};

// One level played (with its retries, which add up).
struct LevelRow {
  Skill skill = Skill::Expert;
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
  int revives = 0;
  bool gaveUp = false;  // left the level at a death
  // Of the level's sessions (menus before it included), from the wallet's changes: 0 cash, 1 gold.
  std::array<int, 2> earned{};
  std::array<std::array<int, kSpendings>, 2> spentOn{};
  std::array<int, kVideos> videos{};
  int shotsFired = 0;  // grenades left out
  int shotsHit = 0;
  double damageTaken = 0.0;        // hit points
  int losses = 0;                  // sessions of the level lost, its retries' among them
  std::vector<int> weaponsBought;  // the weapon numbers bought in the shop

  [[nodiscard]] int Spent(int currency) const;
  // The retry's counts added to this one's; the balances and outcome are the retry's.
  void AddTried(const LevelRow& before);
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
