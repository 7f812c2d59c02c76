#pragma once
// Every preference key of the game, and builders for the numbered key families. Keys are
// case-sensitive and used exactly as written, misspellings included ("gernade").
#include <string>
#include <string_view>

namespace gz::keys {

// Level flow and results.
inline constexpr std::string_view kLevelCount = "LevelCount";
inline constexpr std::string_view kLevel = "level";  // highest level unlocked
inline constexpr std::string_view kLevelTemp = "LevelTemp";
inline constexpr std::string_view kInGame = "InGame";
inline constexpr std::string_view kInGame1 = "InGame1";
inline constexpr std::string_view kInGameL = "InGameL";
inline constexpr std::string_view kTotalMission = "TotalMission";
inline constexpr std::string_view kEnemyKilled = "EnemyKilled";
inline constexpr std::string_view kHeadShots = "HeadShots";
inline constexpr std::string_view kTotalEnemies = "TotalEnemies";
inline constexpr std::string_view kTime = "Time";
inline constexpr std::string_view kPlayerHealth = "PlayerHealth";  // float
inline constexpr std::string_view kPlayerMax = "PlayerMax";        // float
inline constexpr std::string_view kStar2 = "star2";
inline constexpr std::string_view kStar3 = "star3";
inline constexpr std::string_view kGuideFinish = "Guide_Finish";
inline constexpr std::string_view kGameWin = "GameWin";
inline constexpr std::string_view kGameLose = "GameLose";
inline constexpr std::string_view kMissionXML = "MissionXML";
inline constexpr std::string_view kFirstMission = "FirstMission";
inline constexpr std::string_view kXpPoints = "XpPoints";
inline constexpr std::string_view kCashPickups = "Cash";  // pickup tally, not the currency "cash"
inline constexpr std::string_view kSupplies = "Supplies";

// Currencies and consumables.
inline constexpr std::string_view kCash = "cash";
inline constexpr std::string_view kGold = "gold";
inline constexpr std::string_view kEnergy = "energy";
inline constexpr std::string_view kGernade = "gernade";     // grenades owned
inline constexpr std::string_view kHealth = "health";       // first-aid injections owned
inline constexpr std::string_view kGrenadeHud = "grenade";  // chapter-layout HUD counter
inline constexpr std::string_view kGre = "gre";
inline constexpr std::string_view kHea = "hea";
inline constexpr std::string_view kMissionBuy = "MissionBuy";

// Weapons.
inline constexpr std::string_view kPrimaryWeapon = "PrimaryWeapon";
inline constexpr std::string_view kSecondaryWeapon = "SecondaryWeapon";
inline constexpr std::string_view kRifle = "Rifle";
inline constexpr std::string_view kPri = "pri";
inline constexpr std::string_view kSec = "sec";

// Menu rewards, wheel, lottery, energy.
inline constexpr std::string_view kStartReward = "startReward";
inline constexpr std::string_view kDay1 = "day1";
inline constexpr std::string_view kSpin = "spin";
inline constexpr std::string_view kSpinC = "spinC";
inline constexpr std::string_view kRoze = "roze";
inline constexpr std::string_view kSpinTime = "spinTime";  // string
inline constexpr std::string_view kAdLottery = "AdLottery";
inline constexpr std::string_view kFreeAdTime = "FreeAdTime";  // float date
inline constexpr std::string_view kEnergyTime = "energyTime";  // string
inline constexpr std::string_view kVideoAllow = "VideoAllow";
inline constexpr std::string_view kStaticAllow = "StaticAllow";
inline constexpr std::string_view kGetFreeCoinTime = "GetFreeCoinTime";
inline constexpr std::string_view kGetFreeCashTime = "GetFreeCashTime";
inline constexpr std::string_view kEmptyTheCoinTime = "EmptyTheCoinTime";  // float date
inline constexpr std::string_view kEmptyTheCashTime = "EmptyTheCashTime";  // float date
inline constexpr std::string_view kGetFreeFresher = "GetFreeFresher";
inline constexpr std::string_view kGetFreeLuxury = "GetFreeLuxury";
inline constexpr std::string_view kEmptyFresher = "EmptyFresher";  // float date
inline constexpr std::string_view kEmptyLuxury = "EmptyLuxury";    // float date

// Ads and analytics bookkeeping.
inline constexpr std::string_view kFirstTime = "FirstTime";
inline constexpr std::string_view kLoginTime = "LoginTime";  // float date
inline constexpr std::string_view kLoginDate = "LoginDate";  // float date
inline constexpr std::string_view kIntNumbers = "IntNumbers";
inline constexpr std::string_view kReNumbers = "ReNumbers";
inline constexpr std::string_view kLastInt = "LastInt";  // float date
inline constexpr std::string_view kLastRe = "LastRe";    // float date
inline constexpr std::string_view kIntIn24 = "IntIn24";
inline constexpr std::string_view kReIn24 = "ReIn24";

// Settings.
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kFireMode = "FireMode";
inline constexpr std::string_view kMouseSensitivity = "MouseSensitivity";  // float
inline constexpr std::string_view kMouseSens = "MouseSens";
inline constexpr std::string_view kRated = "rated";

// Kept by the platform packages for themselves; listed so that no game code reuses the names.
inline constexpr std::string_view kZombieKilled = "ZombieKilled";
inline constexpr std::string_view kBossKilled = "BossKilled";
inline constexpr std::string_view kTempEnemy = "TempEnemy";
inline constexpr std::string_view kGameType = "Game Type";
inline constexpr std::string_view kMinimapCameraHeight = "MinimapCameraHeight";
inline constexpr std::string_view kMMExampleMapID = "MMExampleMapID";
inline constexpr std::string_view kScreenResolutionWidth = "ScreenResolutionWidth";
inline constexpr std::string_view kScreenResolutionHeight = "ScreenResolutionHeight";
inline constexpr std::string_view kScreenResolutionCounter = "ScreenResolutionCounter";
inline constexpr std::string_view kOriginalResolutionWidth = "OriginalResolutionWidth";
inline constexpr std::string_view kOriginalResolutionHeight = "OriginalResolutionHeight";

// Numbered families; numbers are decimal without leading zeros.

// "L7S2": star `star` (1-3) of level `level` (1-30).
[[nodiscard]] inline std::string StarKey(int level, int star) {
  return "L" + std::to_string(level) + "S" + std::to_string(star);
}
// "level12": the level was won in a chapter-layout scene (1-29).
[[nodiscard]] inline std::string LevelWonKey(int level) {
  return "level" + std::to_string(level);
}
// "level3T": -1 once the tutorial of that level (1-5) is finished.
[[nodiscard]] inline std::string TutorialKey(int level) {
  return "level" + std::to_string(level) + "T";
}
// "level14TF": 1 once the first-win event of that level (1-20) was sent.
[[nodiscard]] inline std::string FirstWinKey(int level) {
  return "level" + std::to_string(level) + "TF";
}

// Ownership keys: "rifle3", "shot3", "sniper3".
enum class WeaponFamily { Rifle, Shot, Sniper };
[[nodiscard]] inline std::string OwnershipKey(WeaponFamily family, int number) {
  constexpr std::string_view kNames[] = {"rifle", "shot", "sniper"};
  return std::string(kNames[static_cast<int>(family)]) + std::to_string(number);
}

// Upgrade key suffixes: damage "D", burst "B", magazine "Bu", range "R".
enum class UpgradeKind { Damage, Burst, Magazine, Range };
[[nodiscard]] inline std::string_view UpgradeSuffix(UpgradeKind kind) {
  constexpr std::string_view kSuffixes[] = {"D", "B", "Bu", "R"};
  return kSuffixes[static_cast<int>(kind)];
}
// "R12Bu": an upgrade level of weapon number `weapon`.
[[nodiscard]] inline std::string UpgradeKey(int weapon, UpgradeKind kind) {
  return "R" + std::to_string(weapon) + std::string(UpgradeSuffix(kind));
}
// "S2Bu": the older per-slot upgrade keys (slot 1-5).
[[nodiscard]] inline std::string OlderUpgradeKey(int slot, UpgradeKind kind) {
  return "S" + std::to_string(slot) + std::string(UpgradeSuffix(kind));
}

}  // namespace gz::keys
