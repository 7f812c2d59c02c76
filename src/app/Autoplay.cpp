// greyzone autoplay: a bot that plays from a fresh store through the game's own buttons and the
// input bridge, and reports the economy level by level. It reads the store but never writes it.
#include "app/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/script/Game.h"
#include "app/script/LiveInstance.h"
#include "level/GamePlay_Controller.h"
#include "level/PrefKeys.h"
#include "menu/LevelController.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "weapons/WeaponCatalogue.h"

namespace gz::app {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;
using script::Game;

// Scene indices as LoadScene takes them: Session enters through the menu scene, and StartLevel
// waits until the level scene has become the active one.
constexpr int kMenuScene = 0;
constexpr int kLevelScene = 1;
// Menu collects rewarded energy up to this amount and StartLevel refuses to begin below it, so the
// two must share the one constant.
constexpr int kEnergyPerLevel = 5;
constexpr int kLevelsPerPage = 15;
constexpr double kLevelTimeLimit = 300.0;  // game seconds before the bot gives a level up
constexpr float kFirstAidBelow = 40.0f;    // hit points
constexpr float kWalkFrom = 6.0f;          // distance at which the bot stops walking up to a target
constexpr float kHeadHeight = 1.3f;

// The shop's buy button of each weapon that can be bought.
struct BuyButton {
  int weapon;
  const char* handler;
};
// Ascending weapon numbers matter here: Shop keeps the last affordable entry it meets, so
// reordering the rows would change which rifle counts as best.
constexpr BuyButton kPrimaryButtons[] = {{2, "Rifle2Buy_AK47"},   {3, "Rifle3Buy_FAMAS"}, {4, "Rifle4Buy_GALIL"},
                                         {5, "Rifle5Buy_Vector"}, {6, "Rifle6Buy_RPD"},   {7, "Rifle7Buy_M4A1"}};

// A bound handler on the live instance, as a player's press; then a frame.
bool Press(Game& game, std::string_view className, std::string_view handler, const engine::Value& argument = {}) {
  // The lookup can fail in four ways: an unknown class, an unbound name, a member that cannot be
  // called, or no live instance to call it on. Each returns false before anything is called and
  // without running a frame, so a caller can tell a refused press from one that was carried out.
  const engine::ClassInfo* info = engine::Reflection::Find(className);
  const engine::MemberInfo* m = info ? info->Find(handler) : nullptr;
  engine::Component* target = info ? script::LiveInstance::ForCall(*info) : nullptr;
  if (!m || !m->call || !target) return false;
  m->call(*target, argument);
  (void)game.Frame(Game::kFrame);
  return true;
}

// An unset or dead reference counts as not showing, so a panel that is missing from the scene
// never ends or interrupts a level.
bool Active(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* g = object.Get();
  return g && g->activeInHierarchy();
}

bool Owned(const WeaponCatalogue::Row& row) { return PlayerPrefs::GetInt(row.ownershipKey) > 0; }

int WeaponsOwned() {
  return static_cast<int>(std::count_if(WeaponCatalogue::kWeapons.begin(), WeaponCatalogue::kWeapons.end(),
                                        [](const auto& row) { return Owned(row); }));
}

// Drives one Game for the length of a run. Session plays one level from the menu onward and Away
// passes the time between sessions; progress lives in the game's own store, not in this class,
// which keeps only the game reference and its random generator. The Game must therefore outlive
// the Bot.
class Bot {
 public:
  Bot(Game& game, std::uint32_t seed) : game(game), random(seed) {}

  // A session: the app starts at the menu, the bot spends, picks the level and plays it.
  LevelRow Session(int run, int level) {
    LevelRow row;
    row.run = run;
    row.level = level;
    game.engine().LoadScene(kMenuScene);
    (void)game.Frames(3);
    Menu();
    // Read after the menu work and before the level, because the stored number keeps counting
    // across sessions: with 12 before and 15 after, the row gets 3. If the level cannot be started
    // the difference is 0 and the row stays lost, but the balances below are still filled in.
    const int headShotsBefore = PlayerPrefs::GetInt(keys::kHeadShots);
    if (StartLevel(level)) Play(row);
    row.headShots = PlayerPrefs::GetInt(keys::kHeadShots) - headShotsBefore;
    // Balances are read after Play has returned, so they include whatever the press of OnNext on
    // the win screen added.
    row.cash = PlayerPrefs::GetInt(keys::kCash);
    row.gold = PlayerPrefs::GetInt(keys::kGold);
    row.energy = PlayerPrefs::GetInt(keys::kEnergy);
    row.weaponsOwned = WeaponsOwned();
    return row;
  }

  // A few hours until the player comes back.
  void Away() {
    auto& clock = game.engine().os().clock;
    // Both ends are included, so an absence lasts from 120 to 480 whole minutes; a draw of 120
    // moves the clock on by 7200 seconds.
    std::uniform_int_distribution<int> minutes(2 * 60, 8 * 60);
    const int offset = clock.UtcOffsetMinutes();
    // The new time is worked out before Restart and set after it, through a clock fetched anew
    // from the engine. Setting it first would leave the result depending on what a restart does to
    // the clock.
    const auto later = clock.Now().AddSeconds(60.0 * minutes(random));
    game.Restart();
    game.engine().os().clock.Set(later, offset);
  }

 private:
  void Menu() {
    // Comes before Shop so that whatever the reward adds to the balances can be spent in the same
    // visit. A stored value of -1 skips the press.
    if (PlayerPrefs::GetInt(keys::kStartReward) != -1) Press(game, "MainMenuUI", "OnCollectOneTime");
    Shop();
    // Rewarded videos until a level's energy is there; an ad that does not pay ends the wait.
    for (int tries = 0; tries < 4 && PlayerPrefs::GetInt(keys::kEnergy) < kEnergyPerLevel; ++tries) {
      if (!Press(game, "MainMenuUI", "FreeEngery")) break;
      // The payout is followed by a frame before the loop reads the energy again, so the game has
      // a chance to act on it. At most four videos are asked for in one visit.
      game.engine().sdk().ads.SimulatePayout();
      (void)game.Frame(Game::kFrame);
    }
  }

  // The best rifle the balances buy, equipped.
  void Shop() {
    const WeaponCatalogue::Row* best = nullptr;
    for (const BuyButton& b : kPrimaryButtons) {
      const auto* row = WeaponCatalogue::Find(b.weapon);
      // Each row is compared with the balance of its own currency. Since later entries replace
      // earlier ones, balances that cover weapons 2 and 5, neither owned, leave 5 as the
      // candidate.
      const int balance = PlayerPrefs::GetInt(row->currency == Currency::Gold ? keys::kGold : keys::kCash);
      if (!Owned(*row) && balance >= row->price) best = row;
    }
    const int equipped = PlayerPrefs::GetInt(keys::kPrimaryWeapon);
    // Higher weapon numbers are taken as stronger. The search starts from the equipped weapon, so
    // the bot never changes to a lower number than it already carries.
    int strongest = equipped;
    for (const auto& row : WeaponCatalogue::kWeapons)
      if (row.carriedAs == CarriedAs::Primary && Owned(row)) strongest = std::max(strongest, row.number);
    // A candidate below the strongest owned rifle is dropped to save the money: owning 6 and being
    // able to afford 4 buys nothing. If the strongest is also equipped already, the shop is not
    // opened at all.
    if (best && best->number < strongest) best = nullptr;
    if (!best && strongest == equipped) return;
    Press(game, "MainMenuUI", "OnShop");
    if (best) {
      for (const BuyButton& b : kPrimaryButtons)
        if (b.weapon == best->number) Press(game, "WeaponController", b.handler);
      // Ownership is read back from the store instead of trusting the press, so a purchase that
      // did not go through leaves the earlier choice standing and no unowned rifle is equipped.
      if (Owned(*best)) strongest = best->number;
    }
    if (strongest != equipped) Press(game, "WeaponController", "NewEquipWeapon", strongest);
    Press(game, "MainMenuUI", "BackShop");
  }

  // Level selection, its page, the mission screen's start; then the loading screen.
  bool StartLevel(int level) {
    if (PlayerPrefs::GetInt(keys::kEnergy) < kEnergyPerLevel) return false;
    if (!Press(game, "MainMenuUI", "OnPlay")) return false;
    auto* levels = game.engine().FindObjectOfType<LevelController>();
    if (!levels) return false;
    // A page shows levels levelTemp + 1 to levelTemp + 15, so with levelTemp at 15 level 17 is
    // button 2. At 15 levels a page the 300 levels fill 20 pages; the limit of 40 turns leaves
    // room for them and still ends the loop if the page stops moving.
    for (int turns = 0; turns < 40 && level > levels->levelTemp + kLevelsPerPage; ++turns)
      Press(game, "LevelController", "OnRight");
    for (int turns = 0; turns < 40 && level <= levels->levelTemp; ++turns) Press(game, "LevelController", "OnLeft");
    const int button = level - levels->levelTemp;
    // Catches a page search that ran out of turns, when the wanted level is still not on the page
    // and its button name would be wrong.
    if (button < 1 || button > kLevelsPerPage) return false;
    if (!Press(game, "LevelController", fmt::format("OnLevel{}", button))) return false;
    if (!Press(game, "MissionController", "OnStart")) return false;
    // Loading is given up to 600 frames. The scene is checked again afterwards because the loop
    // also ends when that allowance is used up.
    for (int i = 0; i < 60 * 10 && game.engine().ActiveSceneIndex() != kLevelScene; ++i) (void)game.Frame(Game::kFrame);
    return game.engine().ActiveSceneIndex() == kLevelScene;
  }

  static platform::ai::EnemyDamage* Nearest(const engine::Vector3& from) {
    // Finds the closest enemy by straight-line distance, leaving out the dead, the inactive and
    // allies by object name. The strict comparison keeps the first of two at equal distance, and
    // the result is null when nobody is left.
    platform::ai::EnemyDamage* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto* enemy : engine::FindObjectsOfType<platform::ai::EnemyDamage>()) {
      if (enemy->dead || !enemy->gameObject().activeInHierarchy()) continue;
      if (enemy->gameObject().name == platform::ai::EnemyDamage::kAllyName) continue;
      const float d = engine::math::Distance(enemy->transform().position(), from);
      if (d < best) best = d, nearest = enemy;
    }
    return nearest;
  }

  void Play(LevelRow& row) {
    auto& engine = game.engine();
    // Taken before the two opening frames, so they count toward both the time limit and the
    // reported seconds.
    const double start = engine.time().realtime;
    (void)game.Frames(2);
    auto* level = engine.FindObjectOfType<GamePlay_Controller>();
    auto* input = engine.FindObjectOfType<platform::fps::InputBridge>();
    auto* player = engine.FindObjectOfType<platform::fps::PlayerController>();
    // Without these three objects the level cannot be played; the row goes back as lost with zero
    // seconds and no kills.
    if (!level || !input || !player) return;
    while (engine.time().realtime - start < kLevelTimeLimit) {
      // The win panel is checked before the lose label, so a frame in which both are showing
      // counts as won.
      if (Active(level->winPanelFinal)) {
        row.won = true;
        break;
      }
      if (Active(level->loseLabel)) {
        ++row.deaths;
        input->SetButton("Fire", false);
        Press(game, "GamePlay_Controller", "OnRevive");
        continue;
      }
      if (player->hitPoints < kFirstAidBelow && PlayerPrefs::GetInt(keys::kHealth) > 0 && level->allowInjection)
        Press(game, "GamePlay_Controller", "OnInjection");
      // Input is set before the frame runs, so that frame already plays with the new aim, movement
      // and trigger.
      Aim(*player, *input);
      (void)game.Frame(Game::kFrame);
    }
    // However the loop ended, the trigger is let go here; otherwise the button would still be held
    // when the next screen is pressed.
    input->SetButton("Fire", false);
    // Read before OnNext is pressed, so nothing that handler does to the stored count can reach
    // the row.
    row.kills = PlayerPrefs::GetInt(keys::kEnemyKilled);
    row.gameSeconds = engine.time().realtime - start;
    if (row.won) Press(game, "GamePlay_Controller", "OnNext");
  }

  // Turns the body toward the nearest live enemy and the camera at its head; walks up to it and
  // holds the fire button while there is one.
  static void Aim(platform::fps::PlayerController& player, platform::fps::InputBridge& input) {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    auto* target = Nearest(player.transform().position());
    // With nothing to aim at the bot stops firing and walking, since both inputs otherwise keep
    // their values from the frame before.
    if (!camera || !target) {
      input.SetButton("Fire", false);
      input.moveVertical = 0.0f;
      return;
    }
    const engine::Vector3 aimPoint = target->transform().position() + engine::Vector3(0.0f, kHeadHeight, 0.0f);
    engine::Vector3 flat = aimPoint - player.transform().position();
    // Dropping the height keeps the body upright and makes the distance horizontal, so an enemy on
    // a higher floor does not tilt the player. The camera takes up the vertical part below.
    flat.y = 0.0f;
    const float distance = engine::math::Distance(flat, engine::Vector3(0.0f));
    // Dividing by the length gives a unit direction, and the threshold avoids dividing by zero
    // when standing on the target. An offset of 3 across and 4 ahead has length 5 and becomes 0.6
    // and 0.8; as 5 is below kWalkFrom, the bot stands still and shoots.
    if (distance > 0.01f) player.transform().SetRotation(engine::math::LookRotation(flat / distance));
    const engine::Vector3 look = aimPoint - camera->transform().position();
    if (engine::math::Distance(look, engine::Vector3(0.0f)) > 0.01f) camera->transform().SetRotation(engine::math::LookRotation(look));
    input.moveVertical = distance > kWalkFrom ? 1.0f : 0.0f;
    input.SetButton("Fire", true);
  }

  Game& game;
  std::mt19937 random;
};

std::string CsvRow(const LevelRow& r) {
  // The order of the eleven values must match kCsvHeader, as nothing else ties the columns to
  // their names.
  return fmt::format("{},{},{},{:.1f},{},{},{},{},{},{},{}\n", r.run, r.level, r.won ? "won" : "lost",
                     r.gameSeconds, r.kills, r.headShots, r.deaths, r.cash, r.gold, r.energy, r.weaponsOwned);
}

constexpr std::string_view kCsvHeader =
    "run,level,outcome,game_seconds,kills,head_shots,deaths,cash,gold,energy,weapons_owned\n";

// Median and spread over the runs of one balance, a line per level: level, then for each of
// cash, gold, energy its median, lowest and highest.
std::string ChartData(const std::vector<LevelRow>& rows, int first, int last) {
  std::string data;
  for (int level = first; level <= last; ++level) {
    std::string line = std::to_string(level);
    // The order of these balances fixes the columns DrawChart plots: 1 is the level, 2 to 4 cash,
    // 5 to 7 gold and 8 to 10 energy, each as median, lowest, highest.
    for (int LevelRow::*balance : {&LevelRow::cash, &LevelRow::gold, &LevelRow::energy}) {
      std::vector<int> values;
      for (const LevelRow& r : rows)
        if (r.level == level) values.push_back(r.*balance);
      if (values.empty()) break;
      std::sort(values.begin(), values.end());
      // Cash of 300, 100 and 200 sorts to 100, 200, 300 and is written as "200 100 300". With an
      // even number of runs the upper of the two middle values is taken.
      line += fmt::format(" {} {} {}", values[values.size() / 2], values.front(), values.back());
    }
    // A level without rows leaves only its number on the line, with no space in it, and is left
    // out of the data.
    if (line.find(' ') != std::string::npos) data += line + '\n';
  }
  return data;
}

// gnuplot reads its script from a file; started without a shell, so no path is ever parsed as a command.
bool DrawChart(const std::vector<LevelRow>& rows, const AutoplayOptions& options, std::ostream& err) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  // The process id keeps two autoplay processes drawing at the same time from overwriting each
  // other's files.
  const std::filesystem::path data = folder / fmt::format("greyzone-chart-{}.dat", ::getpid());
  const std::filesystem::path script = folder / fmt::format("greyzone-chart-{}.gp", ::getpid());
  {
    std::ofstream(data) << ChartData(rows, options.firstLevel, options.lastLevel);
    // The enclosing block closes the script before gnuplot starts; otherwise part of the text
    // might still sit in the stream's buffer.
    std::ofstream gp(script);
    // Paths go in as gnuplot strings; a quote or backslash in one would end it early.
    const auto quoted = [](const std::filesystem::path& p) {
      std::string s;
      for (char c : p.string()) {
        if (c == '\'' || c == '\\') s += '\\';
        s += c;
      }
      return "'" + s + "'";
    };
    gp << "set terminal svg size 900,540 dynamic\n"
       << "set output " << quoted(options.chart) << "\n"
       << fmt::format("set title 'Balances after each level, median and spread over {} run(s)'\n", options.runs)
       << "set xlabel 'level'\nset ylabel 'cash'\nset y2label 'gold, energy'\nset y2tics\nset key top left\n"
       << "set style fill transparent solid 0.2 noborder\n"
       << "d = " << quoted(data) << "\n"
       << "plot d using 1:3:4 with filledcurves lc rgb '#2e7d32' notitle, "
          "d using 1:2 with lines lw 2 lc rgb '#2e7d32' title 'cash', "
          "d using 1:6:7 axes x1y2 with filledcurves lc rgb '#f9a825' notitle, "
          "d using 1:5 axes x1y2 with lines lw 2 lc rgb '#f9a825' title 'gold', "
          "d using 1:9:10 axes x1y2 with filledcurves lc rgb '#1565c0' notitle, "
          "d using 1:8 axes x1y2 with lines lw 2 lc rgb '#1565c0' title 'energy'\n";
  }
  std::string scriptPath = script.string();
  char program[] = "gnuplot";
  char* argv[] = {program, scriptPath.data(), nullptr};
  pid_t child = 0;
  // Starts as a failure, so a gnuplot that could not be launched is reported the same way as one
  // that exited with an error. Only a child that ended with 0 clears it.
  int status = -1;
  if (::posix_spawnp(&child, program, nullptr, nullptr, argv, environ) == 0) ::waitpid(child, &status, 0);
  std::error_code ec;
  // The error_code overloads do not throw, so a leftover temporary file cannot turn a finished
  // chart into a failure.
  std::filesystem::remove(data, ec);
  std::filesystem::remove(script, ec);
  if (status != 0) {
    err << fmt::format("greyzone autoplay: gnuplot could not draw {} (is gnuplot-nox installed? scripts/setup "
                       "installs it)\n",
                       options.chart.string());
    return false;
  }
  return true;
}

}  // namespace

bool ParseLevelRange(const std::string& text, int& first, int& last, std::string& why) {
  const auto number = [](std::string_view s, int& value) {
    // The whole text must be used up: "3x" stops at the x and "1-2-3" leaves "2-3" for the second
    // number, so both are refused, as are empty parts and numbers too large for an int.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
  };
  const auto dash = text.find('-');
  const std::string_view all(text);
  // A lone "7" sets both ends to 7. The outputs may already be written when parsing fails, so they
  // count only when the function returns true.
  const bool ok = dash == std::string::npos
                      ? number(all, first) && ((last = first), true)
                      : number(all.substr(0, dash), first) && number(all.substr(dash + 1), last);
  if (!ok) {
    why = fmt::format("--levels {}: expected A-B, two level numbers", text);
    return false;
  }
  if (first < 1 || last > kAutoplayLastLevel || first > last) {
    why = fmt::format("--levels {}: the range must lie inside 1-{} with A <= B", text, kAutoplayLastLevel);
    return false;
  }
  return true;
}

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err, std::vector<LevelRow>* rows) {
  std::ofstream report;
  if (!options.report.empty()) {
    report.open(options.report, std::ios::trunc);
    if (!report) {
      err << fmt::format("greyzone autoplay: cannot write the report {}\n", options.report.string());
      return 2;
    }
    report << kCsvHeader;
  }
  // Opening for append tests that the chart can be written before hours of game time are played,
  // and leaves an existing chart's content alone.
  if (!options.chart.empty() && !std::ofstream(options.chart, std::ios::app)) {
    err << fmt::format("greyzone autoplay: cannot write the chart {}\n", options.chart.string());
    return 2;
  }
  std::vector<LevelRow> played;
  if (!rows) rows = &played;
  int lastWon = 0;
  for (int run = 1; run <= options.runs; ++run) {
    script::RunOptions runOptions;
    // Each run gets the next seed, for the game and the bot alike: starting from 5, the third run
    // uses 7 and can be repeated alone with that seed.
    runOptions.seed = options.seed + static_cast<std::uint32_t>(run - 1);
    runOptions.clock = options.clock;
    runOptions.dataDir = options.dataDir;
    Game game(runOptions);
    Bot bot(game, runOptions.seed);
    int level = 1;
    bool lastLevelWon = false;
    // The bot plays from level 1, as a fresh store allows; only the range is reported.
    while (level <= options.lastLevel) {
      LevelRow row = bot.Session(run, level);
      // A lost level is tried again in a later session, up to a few times.
      for (int retry = 0; !row.won && retry < 2; ++retry) {
        bot.Away();
        LevelRow again = bot.Session(run, level);
        // Deaths and seconds add up over the tries, while kills, head shots and balances are those
        // of the last one. A level is played three times at most.
        again.deaths += row.deaths;
        again.gameSeconds += row.gameSeconds;
        row = again;
      }
      if (level >= options.firstLevel) {
        out << fmt::format("run {} level {}: {} in {:.1f} s, {} kills, {} head shots, {} deaths; cash {} gold {} "
                           "energy {} weapons {}\n",
                           row.run, row.level, row.won ? "won" : "lost", row.gameSeconds, row.kills, row.headShots,
                           row.deaths, row.cash, row.gold, row.energy, row.weaponsOwned);
        if (report) report << CsvRow(row);
        if (rows) rows->push_back(row);
      }
      // The next level is tried only after a win, so a run that loses a level three times ends
      // here and cannot count toward lastWon.
      if (!row.won) break;
      if (level == options.lastLevel) lastLevelWon = true;
      ++level;
      bot.Away();
    }
    if (lastLevelWon) ++lastWon;
  }
  out << fmt::format("autoplay: levels {}-{}, {} run{}: the last level won in {} of {}\n", options.firstLevel,
                     options.lastLevel, options.runs, options.runs == 1 ? "" : "s", lastWon, options.runs);
  if (!options.chart.empty() && !DrawChart(*rows, options, err)) return 1;
  if (report) {
    report.flush();
    if (!report) {
      err << fmt::format("greyzone autoplay: writing the report {} failed\n", options.report.string());
      return 1;
    }
  }
  return lastWon == options.runs ? 0 : 1;
}

}  // namespace gz::app
