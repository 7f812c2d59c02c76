// greyzone autoplay: a bot that plays from a fresh store through the game's own buttons and the
// input bridge, and reports the economy level by level: on a fresh store in memory for each run, or
// on the store of --data-dir.
#include "app/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>

#include "app/AutoplayFighter.h"
#include "app/AutoplayReport.h"
#include "app/ExitStatus.h"
#include "app/Gnuplot.h"
#include "app/script/ErrorText.h"
#include "app/script/Game.h"
#include "app/script/LiveInstance.h"
#include "level/GamePlay_Controller.h"
#include "menu/LevelController.h"
#include "menu/MainMenuUI.h"
#include "menu/SpinWheel.h"
#include "menu/UpgradePrices.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/WeaponBehavior.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponCatalogue.h"

namespace gz::app {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;
using script::Game;

constexpr int kMenuScene = 0;
constexpr int kLevelScene = 1;
constexpr int kEnergyPerLevel = 5;
constexpr int kLevelsPerPage = 15;
constexpr double kLevelTimeLimit = 300.0;  // game seconds before the bot gives a level up
constexpr int kKeepSupplies = 3;           // grenades and first-aid kits the bot tops up to before a level
constexpr int kFreeAdsADay = 2;            // each money offer of the shop
constexpr int kGoldPerCash = 10;           // how the bot weighs a gold price against a cash one

// The shop's buy button of each weapon that can be bought.
struct BuyButton {
  int weapon;
  const char* handler;
};
constexpr BuyButton kBuyButtons[] = {
    {2, "Rifle2Buy_AK47"},    {3, "Rifle3Buy_FAMAS"},  {4, "Rifle4Buy_GALIL"},  {5, "Rifle5Buy_Vector"},
    {6, "Rifle6Buy_RPD"},     {7, "Rifle7Buy_M4A1"},   {12, "Shot2Buy_M1014A"}, {13, "Shot3Buy_M1014B"},
    {14, "Shot4Buy_M870"},    {15, "Shot5Buy_M870A"},  {16, "Shot6Buy_M870B"},  {17, "NewBuyShots_XM1014"},
    {21, "Sniper1Buy_M82A1"}, {22, "Sniper2Buy_M107"}, {23, "Sniper3Buy_AWM"},  {24, "Sniper4Buy_AWP"}};

// The daily free chests grant these again and set their upgrades back to 0: the bot does not
// upgrade them.
constexpr int kChestWeapons[] = {2, 5, 12};

// The upgrade screen's stat tabs, in the order the bot prefers them.
struct UpgradeTab {
  upgrades::Stat stat;
  const char* handler;
};
constexpr UpgradeTab kUpgradeTabs[] = {{upgrades::Stat::Damage, "OnDamage"},
                                       {upgrades::Stat::Range, "OnRange"},
                                       {upgrades::Stat::Magazine, "OnBullets"},
                                       {upgrades::Stat::Burst, "OnBurst"}};

// An unset or dead reference counts as not showing, so a panel that is missing from the scene
// never ends or interrupts a level.
bool Active(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* g = object.Get();
  return g && g->activeInHierarchy();
}

int Stored(std::string_view key) {
  return PlayerPrefs::GetInt(key);
}

bool Owned(const WeaponCatalogue::Row& row) {
  return Stored(row.ownershipKey) > 0;
}

int WeaponsOwned() {
  return static_cast<int>(std::count_if(WeaponCatalogue::kWeapons.begin(), WeaponCatalogue::kWeapons.end(),
                                        [](const auto& row) { return Owned(row); }));
}

std::string_view BalanceKey(Currency currency) {
  return currency == Currency::Gold ? keys::kGold : keys::kCash;
}

// What a weapon is worth to the bot: its price, gold counted at the rate of the shop's free offers.
int Worth(const WeaponCatalogue::Row& row) {
  return row.currency == Currency::Gold ? row.price * kGoldPerCash : row.price;
}

std::string UpgradeKey(int weapon, upgrades::Stat stat) {
  switch (stat) {
    case upgrades::Stat::Damage:
      return WeaponCatalogue::DamageKey(weapon);
    case upgrades::Stat::Burst:
      return WeaponCatalogue::BurstKey(weapon);
    case upgrades::Stat::Magazine:
      return WeaponCatalogue::MagazineKey(weapon);
    case upgrades::Stat::Range:
      break;
  }
  return WeaponCatalogue::RangeKey(weapon);
}

int UpgradeLevels() {
  int levels = 0;
  for (const auto& row : WeaponCatalogue::kWeapons)
    if (Owned(row))
      for (const UpgradeTab& tab : kUpgradeTabs)
        levels += std::max(0, Stored(UpgradeKey(row.number, tab.stat)));
  return levels;
}

class Bot {
 public:
  // The skill's draws have a generator of their own, so that the expert's sessions draw as before.
  Bot(Game& game, std::uint32_t seed, Skill skill)
      : game(game), random(seed), setting(DefaultSetting(skill)), skill(skill) {
    std::seed_seq mix{seed, static_cast<std::uint32_t>(skill) + 1u};
    skillRandom.seed(mix);
  }

  // A session: the app starts at the menu, the bot collects and spends, picks the level and plays it.
  LevelRow Session(int run, int level) {
    LevelRow row;
    current = &row;
    progress::Wallet::Listen([this](progress::Currency currency, int delta, progress::Reason reason) {
      if (currency != progress::Currency::Cash && currency != progress::Currency::Gold) return;
      const int which = currency == progress::Currency::Cash ? 0 : 1;
      if (delta > 0)
        current->earned[which] += delta;
      else
        current->spentOn[which][static_cast<int>(SpendingOf(reason))] -= delta;
    });
    row.skill = skill;
    row.run = run;
    row.level = level;
    adsWatched = 0;
    game.engine().LoadScene(kMenuScene);
    (void)game.Frames(3);
    Menu();
    if (StartLevel(level)) Play(row);
    row.cash = Stored(keys::kCash);
    row.gold = Stored(keys::kGold);
    row.energy = Stored(keys::kEnergy);
    row.weaponsOwned = WeaponsOwned();
    row.grenades = Stored(keys::kGernade);
    row.firstAid = Stored(keys::kHealth);
    row.upgradeLevels = UpgradeLevels();
    row.adsWatched = adsWatched;
    if (!row.won) row.losses = 1;
    progress::Wallet::Listen(nullptr);
    current = nullptr;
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
    if (Stored(keys::kStartReward) != -1) Press(game, "MainMenuUI", "OnCollectOneTime");
    FreeRewards();
    FreeSpin();
    FreeDraw();
    Shop();
    Energy();
  }

  // The video a screen asked for, watched to its end; false when no video was shown.
  bool Watch(Video kind) {
    auto& ads = game.engine().sdk().ads;
    if (!ads.RewardedShowing()) return false;
    ads.SimulatePayout();
    (void)game.Frame(Game::kFrame);
    ++adsWatched;
    if (current) ++current->videos[static_cast<int>(kind)];
    return true;
  }

  // The shop's free gold and free cash videos and its two free chests, as many as today allows.
  void FreeRewards() {
    const auto left = [] {
      return Stored(keys::kGetFreeCoinTime) > 0 || Stored(keys::kGetFreeCashTime) > 0 ||
             Stored(keys::kGetFreeFresher) > 0 || Stored(keys::kGetFreeLuxury) > 0;
    };
    if (!left()) return;
    Press(game, "MainMenuUI", "OnShop");
    Press(game, "WeaponController", "OnFreeMoney");
    for (const auto& [countKey, handler] :
         {std::pair{keys::kGetFreeCoinTime, "GetFreeCoin"}, std::pair{keys::kGetFreeCashTime, "GetFreeCash"}})
      for (int i = 0; i < kFreeAdsADay && Stored(countKey) > 0; ++i)
        if (!Press(game, "WeaponController", handler) ||
            !Watch(countKey == keys::kGetFreeCoinTime ? Video::Gold : Video::Cash))
          break;
    Press(game, "WeaponController", "OnPackages");
    for (const auto& [flagKey, handler] : {std::pair{keys::kGetFreeFresher, "OnFreeFresherBtn"},
                                           std::pair{keys::kGetFreeLuxury, "OnFreeLuxuryBtn"}}) {
      if (Stored(flagKey) <= 0 || !Press(game, "WeaponController", handler) || !Watch(Video::Chest)) continue;
      Press(game, "WeaponController", "BigCollection");
      (void)game.Wait(1.1);  // the reward panel closes after a second
    }
    Press(game, "MainMenuUI", "BackShop");
  }

  // The wheel's free spin, once it is there again, and its prize collected.
  void FreeSpin() {
    Press(game, "MainMenuUI", "OnSpin");  // the open wheel notices that the 12 hours have passed
    if (Stored(keys::kSpin) == 1 && Press(game, "SpinWheel", "ShowSpinAd") && Watch(Video::Wheel)) {
      (void)game.Wait(SpinWheel::kSecondsPerTurn + 0.1);
      Press(game, "SpinWheel", "OnCollect");
    }
    Press(game, "MainMenuUI", "OnBackSpin");
  }

  // The lottery's free video draw, once a calendar day while its marker is shown.
  void FreeDraw() {
    const auto today = game.engine().os().clock.Now().Date();
    if (Stored(keys::kAdLottery) <= 0 || lastFreeDraw == today) return;
    Press(game, "MainMenuUI", "ShowLotteryPanel");
    if (Press(game, "MainMenuUI", "OnLotteryByAd") && Watch(Video::Lottery)) {
      lastFreeDraw = today;
      const MainMenuUI* menu = MainMenuUI::m_Instance.Get().Get();
      for (int i = 0; i < 60 * 30 && menu && menu->isScroll; ++i) (void)game.Frame(Game::kFrame);
      (void)game.Wait(3.1);  // the result stays up for 3 s
    }
    Press(game, "MainMenuUI", "HideLotteryPanel");
  }

  // The best weapon of each place the balances buy, the best owned ones equipped, then an upgrade.
  void Shop() {
    const std::pair<CarriedAs, std::string_view> places[] = {{CarriedAs::Primary, keys::kPrimaryWeapon},
                                                             {CarriedAs::Secondary, keys::kSecondaryWeapon}};
    bool open = false;
    const auto openShop = [&] {
      if (!open) Press(game, "MainMenuUI", "OnShop");
      open = true;
    };
    for (const auto& [place, equippedKey] : places) {
      if (const WeaponCatalogue::Row* buy = BestToBuy(place)) {
        openShop();
        for (const BuyButton& b : kBuyButtons)
          if (b.weapon == buy->number) Press(game, "WeaponController", b.handler);
        if (current && Owned(*buy)) current->weaponsBought.push_back(buy->number);
      }
      const WeaponCatalogue::Row* best = BestOwned(place);
      if (best && best->number != Stored(equippedKey)) {
        openShop();
        Press(game, "WeaponController", "NewEquipWeapon", best->number);
      }
    }
    if (const auto upgrade = BestUpgrade()) {
      openShop();
      Press(game, "WeaponController", "NewUpgradeWeapon", upgrade->first);
      Press(game, "WeaponUpgradation", upgrade->second->handler);
      Press(game, "WeaponUpgradation", "OnUpgrade");
      Press(game, "WeaponUpgradation", "OnBack");
    }
    if (open) Press(game, "MainMenuUI", "BackShop");
  }

  static const WeaponCatalogue::Row* BestOwned(CarriedAs place) {
    const WeaponCatalogue::Row* best = nullptr;
    for (const auto& row : WeaponCatalogue::kWeapons)
      if (row.carriedAs == place && Owned(row) && (!best || Worth(row) > Worth(*best))) best = &row;
    return best;
  }

  // The dearest weapon of the place that the balance buys and that beats the best one owned.
  static const WeaponCatalogue::Row* BestToBuy(CarriedAs place) {
    const WeaponCatalogue::Row* owned = BestOwned(place);
    const WeaponCatalogue::Row* best = nullptr;
    for (const auto& row : WeaponCatalogue::kWeapons) {
      if (row.carriedAs != place || row.currency == Currency::None || Owned(row)) continue;
      if (Stored(BalanceKey(row.currency)) < row.price || (owned && Worth(row) <= Worth(*owned))) continue;
      if (!best || Worth(row) > Worth(*best)) best = &row;
    }
    return best;
  }

  // The first affordable next level, in the bot's order of stats, of the equipped primary and then
  // secondary weapon; an upgrade never takes more than half of its balance, so savings for the
  // next weapon still grow.
  static std::optional<std::pair<int, const UpgradeTab*>> BestUpgrade() {
    for (std::string_view equippedKey : {keys::kPrimaryWeapon, keys::kSecondaryWeapon}) {
      const int weapon = Stored(equippedKey);
      const WeaponCatalogue::Row* row = WeaponCatalogue::Find(weapon);
      if (!row || !Owned(*row) || std::ranges::find(kChestWeapons, weapon) != std::end(kChestWeapons))
        continue;
      for (const UpgradeTab& tab : kUpgradeTabs) {
        const auto price = upgrades::PriceOf(weapon, tab.stat, Stored(UpgradeKey(weapon, tab.stat)) + 1);
        if (price && price->amount * 2 <= Stored(BalanceKey(price->currency))) return std::pair{weapon, &tab};
      }
    }
    return std::nullopt;
  }

  // Rewarded videos until a level's energy is there; gold buys it when no video pays.
  void Energy() {
    for (int tries = 0; tries < 4 && Stored(keys::kEnergy) < kEnergyPerLevel; ++tries)
      if (!Press(game, "MainMenuUI", "FreeEngery") || !Watch(Video::Energy)) break;
    if (Stored(keys::kEnergy) >= kEnergyPerLevel) return;
    Press(game, "MainMenuUI", "goldEnergy");
    if (const MainMenuUI* menu = MainMenuUI::m_Instance.Get().Get(); menu && Active(menu->permissionPanel)) {
      Press(game, "MainMenuUI", "OnPerYes");
      Press(game, "MainMenuUI", "OnCollect");
      (void)game.Wait(0.4);
    }
  }

  // Grenades and first-aid kits on the mission screen: earned by a video, bought when none pays.
  void Supplies() {
    const struct {
      std::string_view key;
      const char* freeHandler;
      const char* buyHandler;
      Video video;
    } kinds[] = {{keys::kGernade, "OnFreeGre", "OnGernadeBuy", Video::Grenade},
                 {keys::kHealth, "OnFreeAid", "OnHealthBuy", Video::FirstAid}};
    for (const auto& kind : kinds)
      for (int tries = 0; tries < kKeepSupplies && Stored(kind.key) < kKeepSupplies; ++tries) {
        const bool earned = Press(game, "MissionController", kind.freeHandler) && Watch(kind.video);
        if (!earned && !Press(game, "MissionController", kind.buyHandler)) break;
        if (Stored(keys::kMissionBuy) == 0) break;  // too little to buy it
        Press(game, "MissionController", "OnPerYes");
        Press(game, "MissionController", "OnCollect");
      }
  }

  // Level selection, its page, the mission screen's supplies and start; then the loading screen.
  bool StartLevel(int level) {
    if (Stored(keys::kEnergy) < kEnergyPerLevel) return false;
    if (!Press(game, "MainMenuUI", "OnPlay")) return false;
    auto* levels = game.engine().FindObjectOfType<LevelController>();
    if (!levels) return false;
    for (int turns = 0; turns < 40 && level > levels->levelTemp + kLevelsPerPage; ++turns)
      Press(game, "LevelController", "OnRight");
    for (int turns = 0; turns < 40 && level <= levels->levelTemp; ++turns)
      Press(game, "LevelController", "OnLeft");
    const int button = level - levels->levelTemp;
    if (button < 1 || button > kLevelsPerPage) return false;
    if (!Press(game, "LevelController", fmt::format("OnLevel{}", button))) return false;
    Supplies();
    if (!Press(game, "MissionController", "OnStart")) return false;
    for (int i = 0; i < 60 * 10 && game.engine().ActiveSceneIndex() != kLevelScene; ++i)
      (void)game.Frame(Game::kFrame);
    return game.engine().ActiveSceneIndex() == kLevelScene;
  }

  void Play(LevelRow& row) {
    auto& engine = game.engine();
    const double start = engine.time().realtime;
    (void)game.Frames(2);
    auto* level = engine.FindObjectOfType<GamePlay_Controller>();
    Fighter fighter(game, row, setting, &skillRandom);
    if (!level || !fighter.Ready()) return;
    while (engine.time().realtime - start < kLevelTimeLimit) {
      if (Active(level->winPanelFinal)) {
        row.won = true;
        break;
      }
      fighter.Step();
      if (row.gaveUp) break;
      (void)game.Frame(Game::kFrame);
    }
    fighter.Release();
    // The level counts both from 0 at its start.
    row.kills = Stored(keys::kEnemyKilled);
    row.headShots = Stored(keys::kHeadShots);
    row.gameSeconds = engine.time().realtime - start;
    if (const auto* rig = engine.FindObjectOfType<PlayerWeapons>())
      for (int slot = 0; slot <= rig->LastSlot(); ++slot)
        if (const auto* w = rig->WeaponAt(slot); w && !w->IsGrenade()) {
          row.shotsFired += w->shotsFired;
          row.shotsHit += w->shotsHit;
        }
    if (row.won) Press(game, "GamePlay_Controller", "OnNext");
  }

  static Spending SpendingOf(progress::Reason reason) {
    using progress::Reason;
    switch (reason) {
      case Reason::Weapon:
        return Spending::Weapons;
      case Reason::Upgrade:
        return Spending::Upgrades;
      case Reason::Energy:
        return Spending::Energy;
      case Reason::Grenade:
        return Spending::Grenades;
      case Reason::FirstAid:
        return Spending::FirstAid;
      case Reason::Wheel:
        return Spending::Wheel;
      case Reason::Lottery:
        return Spending::Lottery;
      case Reason::Chest:
        return Spending::Chests;
      default:
        return Spending::Other;
    }
  }

  Game& game;
  LevelRow* current = nullptr;  // the session's row, which the wallet's changes go to
  std::mt19937 random;
  std::mt19937 skillRandom;
  SkillSetting setting;
  Skill skill;
  int adsWatched = 0;
  std::optional<platform::os::DateTime> lastFreeDraw;  // the bot's own memory, not the store's
};

// The columns of before first, unchanged; the economy's after them.
std::string CsvRow(const LevelRow& r) {
  std::string line =
      fmt::format("{},{},{},{:.1f},{},{},{},{},{},{},{}", r.run, r.level, r.won ? "won" : "lost",
                  r.gameSeconds, r.kills, r.headShots, r.deaths, r.cash, r.gold, r.energy, r.weaponsOwned);
  line += fmt::format(",{},{},{},{},{},{},{}", NameOf(r.skill), r.losses, r.revives, r.earned[0], r.earned[1],
                      r.Spent(0), r.Spent(1));
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < kSpendings; ++k) line += fmt::format(",{}", r.spentOn[c][k]);
  for (int v : r.videos) line += fmt::format(",{}", v);
  line += fmt::format(",{},{:.3f},{:.0f}\n", r.shotsFired,
                      r.shotsFired > 0 ? static_cast<double>(r.shotsHit) / r.shotsFired : 0.0, r.damageTaken);
  return line;
}

std::string CsvHeader() {
  std::string h = "run,level,outcome,game_seconds,kills,head_shots,deaths,cash,gold,energy,weapons_owned";
  h += ",skill,sessions_lost,revives,cash_earned,gold_earned,cash_spent,gold_spent";
  for (std::string_view c : {"cash", "gold"})
    for (std::string_view k : kSpendingNames) h += fmt::format(",{}_on_{}", c, k);
  for (std::string_view v : kVideoNames) h += fmt::format(",videos_{}", v);
  return h + ",shots_fired,hit_ratio,damage_taken\n";
}

// The middle of what the runs had after the last level, and what they used up to it.
std::string Summary(const std::vector<LevelRow>& rows, int last) {
  std::vector<const LevelRow*> ends;
  int deaths = 0, thrown = 0, used = 0, videos = 0;
  for (const LevelRow& r : rows) {
    if (r.level == last) ends.push_back(&r);
    deaths += r.deaths;
    thrown += r.grenadesThrown;
    used += r.firstAidUsed;
    videos += r.adsWatched;
  }
  if (ends.empty()) return "";
  const auto median = [&ends](int LevelRow::*field) {
    std::vector<int> values;
    for (const LevelRow* r : ends) values.push_back(r->*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  return fmt::format(
      "; median after level {}: cash {} gold {} energy {} weapons {} upgrades {}; in all {} deaths, "
      "{} grenades thrown, {} first aid used, {} videos",
      last, median(&LevelRow::cash), median(&LevelRow::gold), median(&LevelRow::energy),
      median(&LevelRow::weaponsOwned), median(&LevelRow::upgradeLevels), deaths, thrown, used, videos);
}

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

// The chart's name never enters the gnuplot program: gnuplot hands back the picture, written here.
bool DrawChart(const std::vector<LevelRow>& rows, const AutoplayOptions& options, std::ostream& err) {
  const std::string program =
      fmt::format(
          "set terminal svg size 900,540 dynamic\n"
          "set title 'Balances after each level, median and spread over {} run(s)'\n",
          options.runs) +
      "set xlabel 'level'\nset ylabel 'cash'\nset y2label 'gold, energy'\nset y2tics\nset key top left\n"
      "set style fill transparent solid 0.2 noborder\n"
      "d = 'chart.dat'\n"
      // The spreads first, so that no band hides another balance's median line.
      "plot d using 1:3:4 with filledcurves lc rgb '#2e7d32' notitle, "
      "d using 1:6:7 axes x1y2 with filledcurves lc rgb '#f9a825' notitle, "
      "d using 1:9:10 axes x1y2 with filledcurves lc rgb '#1565c0' notitle, "
      "d using 1:2 with lines lw 2 lc rgb '#2e7d32' title 'cash', "
      "d using 1:5 axes x1y2 with lines lw 2 lc rgb '#f9a825' title 'gold', "
      "d using 1:8 axes x1y2 with lines lw 2 lc rgb '#1565c0' title 'energy'\n";
  std::string svg, why;
  if (!Gnuplot::Draw(program, {{"chart.dat", ChartData(rows, options.firstLevel, options.lastLevel)}}, svg,
                     why)) {
    err << fmt::format("greyzone autoplay: the chart {} could not be drawn: {}\n",
                       script::Escaped(options.chart.string()), why);
    return false;
  }
  std::ofstream chart(options.chart, std::ios::binary | std::ios::trunc);
  chart << svg;
  chart.close();
  if (!chart) {
    err << fmt::format("greyzone autoplay: writing the chart {} failed\n",
                       script::Escaped(options.chart.string()));
    return false;
  }
  return true;
}

constexpr std::pair<Skill, std::string_view> kSkillNames[] = {
    {Skill::Novice, "novice"}, {Skill::Casual, "casual"}, {Skill::Expert, "expert"}};

// As the chart: the page's name never reaches gnuplot, which hands back each picture.
bool WriteHtml(const std::vector<LevelRow>& rows, const AutoplayOptions& options, std::ostream& err) {
  std::string html, why;
  const std::string name = script::Escaped(options.reportHtml.string());
  if (!AutoplayReport::Html(rows, options, html, why)) {
    err << fmt::format("greyzone autoplay: the HTML report {} could not be drawn: {}\n", name, why);
    return false;
  }
  std::ofstream page(options.reportHtml, std::ios::binary | std::ios::trunc);
  page << html;
  page.close();
  if (!page) {
    err << fmt::format("greyzone autoplay: writing the HTML report {} failed\n", name);
    return false;
  }
  return true;
}

}  // namespace

int LevelRow::Spent(int currency) const {
  int sum = 0;
  for (int v : spentOn[static_cast<std::size_t>(currency)]) sum += v;
  return sum;
}

void LevelRow::AddTried(const LevelRow& before) {
  deaths += before.deaths;
  revives += before.revives;
  gameSeconds += before.gameSeconds;
  grenadesThrown += before.grenadesThrown;
  firstAidUsed += before.firstAidUsed;
  adsWatched += before.adsWatched;
  shotsFired += before.shotsFired;
  shotsHit += before.shotsHit;
  damageTaken += before.damageTaken;
  losses += before.losses;
  weaponsBought.insert(weaponsBought.begin(), before.weaponsBought.begin(), before.weaponsBought.end());
  for (std::size_t c = 0; c < 2; ++c) {
    earned[c] += before.earned[c];
    for (std::size_t k = 0; k < spentOn[c].size(); ++k) spentOn[c][k] += before.spentOn[c][k];
  }
  for (std::size_t v = 0; v < videos.size(); ++v) videos[v] += before.videos[v];
}

SkillSetting DefaultSetting(Skill skill) {
  switch (skill) {
    case Skill::Novice:
      return {.reactionSeconds = 1.2,
              .aimErrorDegrees = 18.0f,
              .aimSettleSeconds = 2.5,
              .turnDegreesPerSecond = 60.0f,
              .forgetReload = 0.5f,
              .forgetFirstAid = 0.5f,
              .giveUp = 0.35f};
    case Skill::Casual:
      return {.reactionSeconds = 0.8,
              .aimErrorDegrees = 12.0f,
              .aimSettleSeconds = 1.5,
              .turnDegreesPerSecond = 110.0f,
              .forgetFirstAid = 0.2f,
              .giveUp = 0.2f};
    case Skill::Expert:
      break;
  }
  return {};
}

std::string_view NameOf(Skill skill) {
  for (const auto& [s, name] : kSkillNames)
    if (s == skill) return name;
  return "expert";
}

bool ParseSkills(const std::string& text, std::vector<Skill>& skills, std::string& why) {
  skills.clear();
  std::string_view rest(text);
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    const auto* found = std::ranges::find(kSkillNames, name, &std::pair<Skill, std::string_view>::second);
    if (found == std::end(kSkillNames)) {
      why = fmt::format("--skill {}: expected novice, casual or expert, or a comma list of them", text);
      return false;
    }
    if (std::ranges::find(skills, found->first) == skills.end()) skills.push_back(found->first);
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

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

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err,
                std::vector<LevelRow>* rows) {
  std::ofstream report;
  if (!options.report.empty()) {
    report.open(options.report, std::ios::trunc);
    if (!report) {
      err << fmt::format("greyzone autoplay: cannot write the report {}\n",
                         script::Escaped(options.report.string()));
      return kExitCannotRun;
    }
    report << CsvHeader();
  }
  if (!options.chart.empty() && !std::ofstream(options.chart, std::ios::app)) {
    err << fmt::format("greyzone autoplay: cannot write the chart {}\n",
                       script::Escaped(options.chart.string()));
    return kExitCannotRun;
  }
  if (!options.reportHtml.empty() && !std::ofstream(options.reportHtml, std::ios::app)) {
    err << fmt::format("greyzone autoplay: cannot write the HTML report {}\n",
                       script::Escaped(options.reportHtml.string()));
    return kExitCannotRun;
  }
  std::vector<LevelRow> played;
  if (!rows) rows = &played;
  int lastWon = 0;
  std::string storeUnwritten;  // why the store of --data-dir lost changes, from the first run that did
  const auto began = std::chrono::steady_clock::now();
  // The terminal's progress line: rewritten in place, cleared before any other line.
  const auto progress = [&](int run, int level) {
    if (!options.progress) return;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
    *options.progress << fmt::format("\r\033[Kautoplay: run {}/{}, level {}/{}, {:.1f} s", run, options.runs,
                                     level, options.lastLevel, elapsed.count())
                      << std::flush;
  };
  const auto clearProgress = [&] {
    if (options.progress) *options.progress << "\r\033[K" << std::flush;
  };
  const int plays = options.runs * static_cast<int>(options.skills.size());
  for (const Skill skill : options.skills) {
    const std::string who = skill == Skill::Expert ? "" : fmt::format("{} ", NameOf(skill));
    int wonBySkill = 0;
    const auto firstRow = rows->size();
    for (int run = 1; run <= options.runs; ++run) {
      script::RunOptions runOptions;
      runOptions.seed = options.seed + static_cast<std::uint32_t>(run - 1);
      runOptions.clock = options.clock;
      runOptions.dataDir = options.dataDir;
      Game game(runOptions);
      Bot bot(game, runOptions.seed, skill);
      int level = 1;
      bool lastLevelWon = false;
      // The bot plays from level 1, as a fresh store allows; only the range is reported.
      while (level <= options.lastLevel) {
        progress(run, level);
        LevelRow row = bot.Session(run, level);
        // A lost level is tried again in a later session, up to a few times.
        for (int retry = 0; !row.won && retry < 2; ++retry) {
          bot.Away();
          LevelRow again = bot.Session(run, level);
          again.AddTried(row);
          row = again;
        }
        if (level >= options.firstLevel) {
          clearProgress();
          out << fmt::format(
                     "{}run {} level {}: {} in {:.1f} s, {} kills, {} head shots, {} deaths; cash {} gold {} "
                     "energy {} weapons {}; grenades {} ({} thrown), first aid {} ({} used), upgrades {}, "
                     "{} videos\n",
                     who, row.run, row.level, row.won ? "won" : "lost", row.gameSeconds, row.kills,
                     row.headShots, row.deaths, row.cash, row.gold, row.energy, row.weaponsOwned,
                     row.grenades, row.grenadesThrown, row.firstAid, row.firstAidUsed, row.upgradeLevels,
                     row.adsWatched)
              << std::flush;
          if (report) report << CsvRow(row);
          if (rows) rows->push_back(row);
        }
        if (!row.won) break;
        if (level == options.lastLevel) lastLevelWon = true;
        ++level;
        bot.Away();
      }
      if (lastLevelWon) {
        ++lastWon;
        ++wonBySkill;
      }
      if (!options.dataDir.empty() && storeUnwritten.empty() && !game.StoreSaved()) {
        const auto& problems = game.StoreProblems();
        storeUnwritten =
            problems.empty() ? std::string("its changes did not reach the disk") : problems.front();
      }
    }
    clearProgress();
    const std::vector<LevelRow> mine(rows->begin() + static_cast<std::ptrdiff_t>(firstRow), rows->end());
    out << fmt::format("autoplay: {}levels {}-{}, {} run{}: the last level won in {} of {}{}\n", who,
                       options.firstLevel, options.lastLevel, options.runs, options.runs == 1 ? "" : "s",
                       wonBySkill, options.runs, Summary(mine, options.lastLevel));
  }
  bool written = options.chart.empty() || DrawChart(*rows, options, err);
  if (!options.reportHtml.empty()) written = WriteHtml(*rows, options, err) && written;
  if (report) {
    report.flush();
    if (!report) {
      err << fmt::format("greyzone autoplay: writing the report {} failed\n",
                         script::Escaped(options.report.string()));
      written = false;
    }
  }
  if (!storeUnwritten.empty()) {
    err << fmt::format("greyzone autoplay: the store in {} could not be written: {}\n",
                       script::Escaped(options.dataDir.string()), storeUnwritten);
    return kExitStoreUnwritten;
  }
  if (!written) return kExitCannotRun;
  return lastWon == plays ? kExitDone : kExitNotPassed;
}

}  // namespace gz::app
