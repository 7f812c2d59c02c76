/*
 * Runs one level from setup to win and on to the next scene load. Start reads the level number,
 * and SetUpLevel uses that level's table row to switch on its chapter, start point and block and
 * to store the kill target. Update then compares the stored kill count with that target each frame
 * and starts the win routines once; JudgeStars records stars and pay before the panel appears. The
 * button handlers work the HUD, pausing and the exits, which load scene 0. Much of the state
 * passes through PlayerPrefs, so the order of writes and reads matters.
 */
#include "level/GameController.h"

#include <algorithm>
#include <array>
#include <string>

#include "level/CountDown.h"
#include "level/PlacePlayerAt.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/PlayerController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/RenderSettings.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/Settings.h"
#include "platform/store/Saturating.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"

namespace gz {
namespace {
using engine::GameObject;
using engine::PlayerPrefs;
using platform::store::SaturatingAdd;
using ObjectRef = engine::Ref<GameObject>;
using Starts = std::vector<ObjectRef>;

constexpr float kWinPanelWait = 2.0f;
constexpr float kRateUsWait = 2.0f;
constexpr float kGrenadeWait = 2.0f;
constexpr float kStar2Wait = 0.5f;
constexpr float kStar3Wait = 1.0f;
constexpr float kListenerWait = 1.0f;
constexpr float kHealthStar = 60.0f;       // per cent
constexpr float kLevel1TimeStar = 270.0f;  // seconds
constexpr int kHeadShotStar = 3;
// Weapons up to this number get the burst button only with their burst upgrade; those above it, up
// to kLastFireWeapon, get it without one.
constexpr int kLastBurstWeapon = 5;
constexpr int kLastFireWeapon = 10;
constexpr int kStartGrant = 5;     // "health"
constexpr int kGrenadeGrant = 10;  // "grenade"

enum class Sky { Day, Night };

// One row of the chapter table: where the level is played and what it pays.
struct ChapterLevel {
  // A pointer to member, so one constant table can name fields of whichever controller is running;
  // SetUpLevel resolves it with this->*.
  ObjectRef GameController::*chapter;
  Sky sky;
  Starts GameController::*starts;
  // Zero-based index into the list that starts points to; the rows use 0 to 4, matching the five
  // starts the header expects.
  int start;
  ObjectRef GameController::*block;
  int target;  // "TotalEnemies"
  const char* mission2;
  const char* mission3;
  // Goes to the wallet in JudgeStars. cashText is the separate string put on the win panel, and
  // neither is computed from the other; the gold pair works the same way.
  int cashCredited;
  const char* cashText;
  int goldCredited;
  const char* goldText;
};

using G = GameController;
constexpr Sky D = Sky::Day;
constexpr Sky N = Sky::Night;
// Index i holds level i + 1. The array's size comes from kLastLevel, so raising that without
// adding a row still compiles and leaves a last entry of null member pointers, which SetUpLevel
// would dereference. A new level also needs a clock budget in CountDown::Budget, which stops at
// 30.
const std::array<ChapterLevel, GameController::kLastLevel> kLevels{{
    {&G::chapter2, N, &G::Player2, 0, &G::blockC2_1, 8, "Target Time->4:30", "Over 60% HP", 100, "150", 1,
     "5"},
    {&G::chapter1, D, &G::Player1, 0, &G::roadblock1, 8, "Over 60% HP", "3 HeadShots", 120, "170", 1, "7"},
    {&G::chapter2, D, &G::Player2, 0, &G::blockC2_1, 8, "Target Time->3:30", "4 HeadShots", 150, "150", 2,
     "10"},
    {&G::chapter2, N, &G::Player2, 1, &G::blockC2_2, 8, "Target Time->3:00", "Over 55% HP", 170, "170", 2,
     "12"},
    {&G::chapter1, D, &G::Player1, 1, &G::roadblock1, 9, "Over 50% HP", "4 HeadShots", 200, "200", 2, "14"},
    {&G::chapter2, D, &G::Player2, 1, &G::blockC2_2, 8, "Over 60% HP", "4 HeadShots", 210, "210", 3, "16"},
    {&G::chapter3, D, &G::Player3, 0, &G::blockC3_1, 10, "Target Time->2:30", "Over 60% HP", 220, "220", 3,
     "18"},
    {&G::chapter1, D, &G::Player1, 2, &G::roadblock2, 12, "Over 60% HP", "5 HeadShots", 230, "230", 4, "20"},
    {&G::chapter3, N, &G::Player3, 0, &G::blockC3_1, 12, "Target Time->2:30", "5 HeadShots", 240, "240", 4,
     "21"},
    {&G::chapter1, N, &G::Player1, 0, &G::roadblock1, 12, "Over 60% HP", "5 HeadShots", 250, "250", 4, "22"},
    {&G::chapter2, D, &G::Player2, 2, &G::blockC2_3, 13, "Target Time->3:30", "Over 40% HP", 260, "260", 4,
     "24"},
    {&G::chapter1, D, &G::Player1, 3, &G::roadblock2, 13, "Target Time->2:30", "5 HeadShots", 270, "270", 5,
     "26"},
    {&G::chapter2, N, &G::Player2, 2, &G::blockC2_3, 13, "Target Time->3:30", "Over 40% HP", 280, "280", 5,
     "28"},
    {&G::chapter3, D, &G::Player3, 1, &G::blockC3_2, 16, "Target Time->4:00", "Over 40% HP", 290, "290", 6,
     "30"},
    {&G::chapter1, N, &G::Player1, 1, &G::roadblock1, 13, "Target Time->3:30", "5 HeadShots", 300, "300", 6,
     "32"},
    {&G::chapter2, D, &G::Player2, 3, &G::blockC2_4, 15, "Target Time->3:00", "Over 40% HP", 310, "310", 6,
     "34"},
    {&G::chapter3, N, &G::Player3, 1, &G::blockC3_2, 18, "5 HeadShots", "Over 35% HP", 320, "320", 7, "36"},
    {&G::chapter1, N, &G::Player1, 2, &G::roadblock2, 14, "Target Time->02:30", "5 HeadShots", 330, "330", 7,
     "38"},
    {&G::chapter2, N, &G::Player2, 3, &G::blockC2_4, 15, "Target Time->02:00", "Over 30% HP", 340, "340", 8,
     "40"},
    {&G::chapter3, D, &G::Player3, 2, &G::blockC3_3, 19, "Target Time->2:00", "4 HeadShots", 350, "350", 8,
     "42"},
    {&G::chapter3, N, &G::Player3, 2, &G::blockC3_3, 21, "Target Time->2:30", "5 HeadShots", 360, "360", 8,
     "44"},
    {&G::chapter3, D, &G::Player3, 3, &G::blockC3_4, 21, "Target Time->2:00", "Over 30% HP", 370, "370", 9,
     "46"},
    {&G::chapter1, D, &G::Player1, 4, &G::roadblock2, 18, "Target Time->2:30", "6 HeadShots", 380, "380", 9,
     "48"},
    {&G::chapter2, D, &G::Player2, 4, &G::blockC2_2, 19, "Target Time->2:00", "Over 30% HP", 390, "390", 10,
     "50"},
    {&G::chapter1, N, &G::Player1, 3, &G::roadblock2, 15, "Target Time->2:00", "6 HeadShots", 400, "400", 10,
     "52"},
    {&G::chapter3, N, &G::Player3, 3, &G::blockC3_4, 25, "Target Time->2:30", "Over 30% HP", 410, "410", 10,
     "54"},
    {&G::chapter1, N, &G::Player1, 4, &G::roadblock2, 18, "Target Time->2:30", "7 HeadShots", 420, "420", 11,
     "56"},
    {&G::chapter2, N, &G::Player2, 4, &G::blockC2_2, 24, "Target Time->2:30", "Over 20% HP", 430, "430", 11,
     "58"},
    {&G::chapter3, D, &G::Player3, 4, &G::blockC3_5, 24, "Target Time->3:30", "8 HeadShots", 450, "450", 12,
     "60"},
    {&G::chapter3, N, &G::Player3, 4, &G::blockC3_5, 27, "Target Time->3:30", "Over 20% HP", 500, "500", 15,
     "70"},
}};

// The star gate: "next" moves on from levels 10-19 with 22 stars over levels 1-10, and from
// levels 20-29 with 23 over levels 11-20.
struct StarGate {
  int fromLevel;
  int toLevel;  // levels whose "next" the gate holds
  int firstStarLevel;
  int lastStarLevel;
  int bound;
};
// A ten-level block can give at most 30 stars. On level 15, 21 stars over levels 1-10 hold the
// player back and 22 let the player on; levels 1-9 and 30 match no gate.
constexpr std::array<StarGate, 2> kStarGates{{{10, 19, 1, 10, 22}, {20, 29, 11, 20, 23}}};

constexpr std::array<int, 6> kRateUsLevels{5, 8, 12, 16, 22, 28};
// On this level the panel is offered only while kRated is not 1; on the levels listed above it
// comes after each win.
constexpr int kRateUsOnceLevel = 3;

const ChapterLevel* Row(int level) {
  if (level < 1 || level > GameController::kLastLevel) return nullptr;
  return &kLevels[static_cast<std::size_t>(level - 1)];
}

using platform::ui::Show;

using platform::ui::SetText;

using platform::ui::At;

void StoreOne(const std::string& key) {
  PlayerPrefs::SetInt(key, 1);
}

}  // namespace

// ---------------------------------------------------------------- level start

void GameController::Start() {
  engine::Time::SetTimeScale(1.0f);
  ShowActionButtons(false);
  Show(burstFire, true);
  ShowFireButtons();

  // The sliders must carry the stored value before the first Update, which writes their positions
  // back to the same key each frame and would otherwise replace the player's setting.
  const float sensitivity = PlayerPrefs::GetFloat(keys::kMouseSensitivity);
  if (auto* slider = mouseSens.Get()) slider->SetValue(sensitivity);
  if (auto* slider = mouseSens1.Get()) slider->SetValue(sensitivity);
  // These three belong to the current run. The per-level star keys are left alone, so stars from
  // earlier wins survive a replay.
  PlayerPrefs::SetInt(keys::kStar2, 0);
  PlayerPrefs::SetInt(keys::kStar3, 0);
  PlayerPrefs::SetInt(keys::kHeadShots, 0);
  gernade1 = true;
  health1 = true;
  once = true;
  levelNumber = PlayerPrefs::GetInt(keys::kLevelCount);

  // Has to follow the read of levelNumber and precede the read of kTotalEnemies below, because it
  // picks the row by the one and stores the other.
  SetUpLevel();

  // A one-time grant: the value -1 under this key means it has been given. Set makes the balance
  // exactly 5 and does not add to what is there, so repeating it would overwrite the player's
  // stock.
  if (PlayerPrefs::GetInt(keys::kHea) != -1) {
    progress::Wallet{}.Set(progress::Currency::Health, kStartGrant, progress::Reason::FirstAid);
    PlayerPrefs::SetInt(keys::kHea, -1);
  }
  if (PlayerPrefs::GetInt(keys::kGre) != -1) {
    PlayerPrefs::SetInt(keys::kGrenadeHud, kGrenadeGrant);
    PlayerPrefs::SetInt(keys::kGre, -1);
  }

  // Must be zero before Update first runs; a count left over from the last level could reach the
  // new target at once.
  PlayerPrefs::SetInt(keys::kEnemyKilled, 0);
  totalEnemies = PlayerPrefs::GetInt(keys::kTotalEnemies);
  SetText(healthCount, std::to_string(PlayerPrefs::GetInt(keys::kHealth)));
  SetText(grenadeCount, std::to_string(PlayerPrefs::GetInt(keys::kGrenadeHud)));

  if (const ChapterLevel* row = Row(levelNumber)) {
    SetText(mission1, "Mission Complete");
    SetText(mission2, row->mission2);
    SetText(mission3, row->mission3);
  }
  StartCoroutine(tapper());
}

// Goes through both slots in turn. With weapon 7 as primary and weapon 2 without its upgrade as
// secondary, the first pass shows burstFire and the second swaps it for simpleFire. A slot outside
// 1-10 is skipped, so with two such slots the buttons stay as Start left them.
void GameController::ShowFireButtons() {
  // The secondary weapon decides when both are fire weapons.
  for (std::string_view key : {keys::kPrimaryWeapon, keys::kSecondaryWeapon}) {
    const int weapon = PlayerPrefs::GetInt(key);
    if (weapon < 1 || weapon > kLastFireWeapon) continue;
    const bool burst = weapon > kLastBurstWeapon ||
                       PlayerPrefs::GetInt(keys::UpgradeKey(weapon, keys::UpgradeKind::Burst)) == 1;
    Show(simpleFire, !burst);
    Show(burstFire, burst);
  }
}

void GameController::SetUpLevel() {
  const ChapterLevel* row = Row(levelNumber);
  if (!row) return;
  Show(this->*row->chapter, true);
  platform::media::RenderSettings::skybox = row->sky == Sky::Day ? day : night;
  StartCoroutine(Waiter());
  GameObject* start = At(this->*row->starts, row->start);
  if (start) start->SetActive(true);
  PlacePlayerAt(start);
  Show(this->*row->block, true);
  PlayerPrefs::SetInt(keys::kTotalEnemies, row->target);
}

// Waits out the frame so the spawner comes on only after SetUpLevel has finished with the chapter,
// start point and block.
engine::Routine GameController::Waiter() {
  co_await engine::EndOfFrame{};
  Show(spawner, true);
}

engine::Routine GameController::tapper() {
  co_await engine::EndOfFrame{};
  Show(tapStart, true);
}

// ---------------------------------------------------------------- per frame

void GameController::Update() {
  SetText(grenadeCount, std::to_string(PlayerPrefs::GetInt(keys::kGernade)));
  SetText(healthCount, std::to_string(PlayerPrefs::GetInt(keys::kHealth)));
  if (const auto* slider = mouseSens.Get()) PlayerPrefs::SetFloat(keys::kMouseSensitivity, slider->value());
  if (const auto* slider = mouseSens1.Get()) PlayerPrefs::SetFloat(keys::kMouseSensitivity, slider->value());
  totalEnemies = PlayerPrefs::GetInt(keys::kTotalEnemies);
  enemiesKilled = PlayerPrefs::GetInt(keys::kEnemyKilled);
  SetText(numberEnemies, std::to_string(enemiesKilled) + " / " + std::to_string(totalEnemies));
  // At least the target, so two kills in one frame cannot step over it; a level with no target
  // (outside the table) never wins at once.
  if (totalEnemies > 0 && enemiesKilled >= totalEnemies && once) {
    // Cleared before the routines start: the count stays at the target, so the condition would
    // otherwise hold again next frame and pay the reward twice.
    once = false;
    StartCoroutine(winPanelScene());
    StartCoroutine(rateUs());
  }
}

// ---------------------------------------------------------------- win

engine::Routine GameController::winPanelScene() {
  engine::Time::SetTimeScale(1.0f);
  // The times are taken before the first wait, while the clock still stands at the moment of the
  // win. CountDown stored the full budget under kTime, so a budget of 100 with 40 left gives 60
  // seconds used.
  timeAssigned = static_cast<float>(PlayerPrefs::GetInt(keys::kTime));
  timeEnd = CountDown::timeLeft;
  timeUsed = timeAssigned - timeEnd;
  // Nothing else writes the player's health, so the player hands it over before it is judged.
  if (auto* player = engine::FindObjectOfType<platform::fps::PlayerController>()) player->StoreHitPoints();
  playerHealth = PlayerPrefs::GetFloat(keys::kPlayerHealth);
  playerMaxHealth = PlayerPrefs::GetFloat(keys::kPlayerMax);
  healthP = playerHealth / playerMaxHealth * 100.0f;
  // Needs healthP, timeUsed and levelNumber, and runs before the wait so that stars and pay are
  // stored even if the scene is left before the panel opens.
  JudgeStars();

  co_await engine::WaitForSeconds{kWinPanelWait};
  Show(winPanel, true);
  Show(star1, true);
  Show(InGameUI, false);
  if (PlayerPrefs::GetInt(keys::kStar2) == 1) StartCoroutine(star2Wait());
  if (PlayerPrefs::GetInt(keys::kStar3) == 1) StartCoroutine(star3Wait());
}

// Turns the run's results into stored stars and pay. Completing the level earns star 1; level 1
// gives star 2 for time and star 3 for health, while later levels give star 2 for health and star
// 3 for headshots. Stars 2 and 3 are stored twice, as a run flag for the win panel and as a
// per-level key for the gate in OnWinNext. Outside the table nothing is stored or paid.
void GameController::JudgeStars() {
  const ChapterLevel* row = Row(levelNumber);
  if (!row) return;
  if (levelNumber < kLastLevel) StoreOne(keys::LevelWonKey(levelNumber));
  StoreOne(keys::StarKey(levelNumber, 1));
  // A health percentage that is not a number fails both comparisons.
  const bool healthy = healthP >= kHealthStar;
  if (levelNumber == 1) {
    if (healthy) {
      StoreOne(std::string(keys::kStar3));
      StoreOne(keys::StarKey(1, 3));
    }
    if (timeUsed <= kLevel1TimeStar) {
      StoreOne(std::string(keys::kStar2));
      StoreOne(keys::StarKey(1, 2));
    }
  } else {
    if (healthy) {
      StoreOne(std::string(keys::kStar2));
      StoreOne(keys::StarKey(levelNumber, 2));
    }
    if (PlayerPrefs::GetInt(keys::kHeadShots) >= kHeadShotStar) {
      StoreOne(std::string(keys::kStar3));
      StoreOne(keys::StarKey(levelNumber, 3));
    }
  }
  progress::Wallet{}.Add(progress::Currency::Cash, row->cashCredited, progress::Reason::LevelWin);
  progress::Wallet{}.Add(progress::Currency::Gold, row->goldCredited, progress::Reason::LevelWin);
  SetText(cash, row->cashText);
  SetText(gold, row->goldText);
}

engine::Routine GameController::star2Wait() {
  co_await engine::WaitForSeconds{kStar2Wait};
  Show(star2, true);
}

// Only a third star leads on to waitListern, so the sound is cut about four seconds after the win:
// 2 for the panel, 1 here and 1 there.
engine::Routine GameController::star3Wait() {
  co_await engine::WaitForSeconds{kStar3Wait};
  Show(star3, true);
  StartCoroutine(waitListern());
}

engine::Routine GameController::waitListern() {
  co_await engine::WaitForSeconds{kListenerWait};
  platform::media::AudioListener::SetVolume(0.0f);
}

// Started together with winPanelScene and with the same two-second wait, so the prompt comes up
// along with the win panel. Showing it already sets kRated, which means that level 3 stops
// offering it after the first showing, whatever the player answers; levels such as 5 or 8 ignore
// the key.
engine::Routine GameController::rateUs() {
  co_await engine::WaitForSeconds{kRateUsWait};
  const bool always =
      std::find(kRateUsLevels.begin(), kRateUsLevels.end(), levelNumber) != kRateUsLevels.end();
  const bool first = levelNumber == kRateUsOnceLevel && PlayerPrefs::GetInt(keys::kRated) != 1;
  if (!always && !first) co_return;
  Show(rateU, true);
  PlayerPrefs::SetInt(keys::kRated, 1);
}

void GameController::OnRate() {
  Show(rateU, false);
  PlayerPrefs::SetInt(keys::kRated, 1);
  engine::Engine::Current().os().links.OpenURL(platform::sdk::Settings::Get().StorePage());
}

// kRated was already set when the panel opened, so declining needs no write.
void GameController::Later() {
  Show(rateU, false);
}

// ---------------------------------------------------------------- moving on

void GameController::OnWinNext() {
  Show(InGameUI, false);
  Show(loadingText, true);
  platform::media::AudioListener::SetVolume(0.0f);
  const int level = PlayerPrefs::GetInt(keys::kLevelCount);
  // After level 30 there is no higher level to move to, so kLevelCount and kInGame are left as
  // they are.
  if (level >= kLastLevel) {
    engine::SceneManager::LoadScene(0);
    return;
  }
  // Sums stored star keys, each 1 once earned, so a level adds up to 3. The saturating addition
  // keeps odd stored values from overflowing the int.
  for (const StarGate& gate : kStarGates) {
    if (level < gate.fromLevel || level > gate.toLevel) continue;
    int sum = 0;
    for (int l = gate.firstStarLevel; l <= gate.lastStarLevel; ++l)
      for (int star = 1; star <= 3; ++star)
        sum = SaturatingAdd(sum, PlayerPrefs::GetInt(keys::StarKey(l, star)));
    totalStarsC1 = sum;
    if (sum < gate.bound) {
      // Held back: kInGameL is set in place of kInGame and the level number does not rise, though
      // the win itself is already stored and paid.
      PlayerPrefs::SetInt(keys::kInGameL, 1);
      engine::SceneManager::LoadScene(0);
      return;
    }
  }
  PlayerPrefs::SetInt(keys::kInGame, 1);
  PlayerPrefs::SetInt(keys::kLevelCount, SaturatingAdd(level, 1));
  engine::SceneManager::LoadScene(0);
}

void GameController::OnWinRestart() {
  Leave(false);
}

void GameController::OnPauseRestart() {
  Leave(true);
}

// The shared way out for both restarts. kLevelCount is not touched, so the same level number is
// still stored when scene 0 loads. From the pause panel resumeTime has to be true, because OnPause
// set the scale to 0; after a win winPanelScene has already put it back to 1.
void GameController::Leave(bool resumeTime) {
  Show(loadingText, true);
  Show(InGameUI, false);
  if (resumeTime) engine::Time::SetTimeScale(1.0f);
  platform::media::AudioListener::SetVolume(0.0f);
  PlayerPrefs::SetInt(keys::kInGame, 1);
  engine::SceneManager::LoadScene(0);
}

// Loads scene 0 as Leave does but does not write kInGame, the key that Leave and OnWinNext set to
// 1 beforehand.
void GameController::OnPauseQuit() {
  engine::Time::SetTimeScale(1.0f);
  platform::media::AudioListener::SetVolume(0.0f);
  Show(InGameUI, false);
  Show(loadingText, true);
  engine::SceneManager::LoadScene(0);
}

// ---------------------------------------------------------------- HUD and pause

void GameController::TapClick() {
  Show(tapStart, false);
  engine::Time::SetTimeScale(1.0f);
}

void GameController::OnSensClick() {
  Show(sensPanel, true);
}

void GameController::OnContinue() {
  engine::Time::SetTimeScale(1.0f);
  Show(sensPanel, false);
}

// Start and OnCrouch hide these seven together, and the pointer and fire handlers bring them back.
// The list holds addresses so that no reference is copied.
void GameController::ShowActionButtons(bool visible) {
  for (const ObjectRef* button :
       {&bulleteCount, &gernadeCount, &gernader, &sit, &reloader, &zoom, &gunChange})
    Show(*button, visible);
}

void GameController::OnPointerDown() {
  ShowActionButtons(true);
}
void GameController::fireSimple() {
  ShowActionButtons(true);
}
void GameController::OnFire() {
  ShowActionButtons(true);
}
void GameController::OnCrouch() {
  ShowActionButtons(false);
}
// Registered below by name, so this and the next four handlers must exist although a press changes
// nothing here.
void GameController::OnPointerUp() {}
void GameController::OnReload() {}
void GameController::OnNext() {}
void GameController::OnView() {}
void GameController::OnGunView() {}

// Takes one grenade and starts the pause between throws. gernade1 is tested first, so Spend is not
// called during that pause. The balance is read before Spend, which is why the label gets owned -
// 1: with 3 owned it shows 2.
void GameController::OnGernade() {
  // A count of 0 (or a wild negative one) has nothing to take.
  const int owned = progress::Wallet{}.Balance(progress::Currency::Gernade);
  if (!gernade1 || !progress::Wallet{}.Spend(progress::Currency::Gernade, 1, progress::Reason::Grenade))
    return;
  SetText(grenadeCount, std::to_string(owned - 1));
  StartCoroutine(Waiter1());
}

engine::Routine GameController::Waiter1() {
  gernade1 = false;
  co_await engine::WaitForSeconds{kGrenadeWait};
  gernade1 = true;
}

void GameController::OnHealth() {
  const int owned = progress::Wallet{}.Balance(progress::Currency::Health);
  if (!health1 || !progress::Wallet{}.Spend(progress::Currency::Health, 1, progress::Reason::FirstAid))
    return;
  SetText(healthCount, std::to_string(owned - 1));
}

// Scale 0 also halts CountDown, which subtracts game time. Each way out of the pause has to set
// the scale to 1 again.
void GameController::OnPause() {
  engine::Time::SetTimeScale(0.0f);
  Show(pausePanell, true);
  Show(InGameUI, false);
}

void GameController::OnPauseResume() {
  Show(InGameUI, true);
  engine::Time::SetTimeScale(1.0f);
  Show(pausePanell, false);
  Show(webPause, false);
}

void GameController::OnPauseCross() {
  engine::Time::SetTimeScale(1.0f);
  Show(pausePanell, false);
}

namespace {
// The constant exists for the registration its initialiser performs. The strings are separate from
// the C++ identifiers, spellings such as "gernade1" and "pausePanell" included, so renaming a
// member does not change its registered name; a new handler or routine needs its own line here to
// be registered.
const bool bound = engine::Bind<GameController>("GameController")
                       .Field("levelNumber", &G::levelNumber)
                       .Field("totalEnemies", &G::totalEnemies)
                       .Field("enemiesKilled", &G::enemiesKilled)
                       .Field("once", &G::once)
                       .Field("gernade1", &G::gernade1)
                       .Field("health1", &G::health1)
                       .Field("playerHealth", &G::playerHealth)
                       .Field("playerMaxHealth", &G::playerMaxHealth)
                       .Field("healthP", &G::healthP)
                       .Field("timeAssigned", &G::timeAssigned)
                       .Field("timeEnd", &G::timeEnd)
                       .Field("timeUsed", &G::timeUsed)
                       .Field("totalStarsC1", &G::totalStarsC1)
                       .Field("chapter1", &G::chapter1)
                       .Field("chapter2", &G::chapter2)
                       .Field("chapter3", &G::chapter3)
                       .Field("Player1", &G::Player1)
                       .Field("Player2", &G::Player2)
                       .Field("Player3", &G::Player3)
                       .Field("roadblock1", &G::roadblock1)
                       .Field("roadblock2", &G::roadblock2)
                       .Field("blockC2_1", &G::blockC2_1)
                       .Field("blockC2_2", &G::blockC2_2)
                       .Field("blockC2_3", &G::blockC2_3)
                       .Field("blockC2_4", &G::blockC2_4)
                       .Field("blockC3_1", &G::blockC3_1)
                       .Field("blockC3_2", &G::blockC3_2)
                       .Field("blockC3_3", &G::blockC3_3)
                       .Field("blockC3_4", &G::blockC3_4)
                       .Field("blockC3_5", &G::blockC3_5)
                       .Field("day", &G::day)
                       .Field("night", &G::night)
                       .Field("spawner", &G::spawner)
                       .Field("InGameUI", &G::InGameUI)
                       .Field("pausePanell", &G::pausePanell)
                       .Field("webPause", &G::webPause)
                       .Field("winPanel", &G::winPanel)
                       .Field("rateU", &G::rateU)
                       .Field("sensPanel", &G::sensPanel)
                       .Field("tapStart", &G::tapStart)
                       .Field("loadingText", &G::loadingText)
                       .Field("burstFire", &G::burstFire)
                       .Field("simpleFire", &G::simpleFire)
                       .Field("bulleteCount", &G::bulleteCount)
                       .Field("gernadeCount", &G::gernadeCount)
                       .Field("gernader", &G::gernader)
                       .Field("sit", &G::sit)
                       .Field("reloader", &G::reloader)
                       .Field("zoom", &G::zoom)
                       .Field("gunChange", &G::gunChange)
                       .Field("numberEnemies", &G::numberEnemies)
                       .Field("grenadeCount", &G::grenadeCount)
                       .Field("healthCount", &G::healthCount)
                       .Field("mission1", &G::mission1)
                       .Field("mission2", &G::mission2)
                       .Field("mission3", &G::mission3)
                       .Field("cash", &G::cash)
                       .Field("gold", &G::gold)
                       .Field("star1", &G::star1)
                       .Field("star2", &G::star2)
                       .Field("star3", &G::star3)
                       .Field("mouseSens", &G::mouseSens)
                       .Field("mouseSens1", &G::mouseSens1)
                       .Handler("TapClick", &G::TapClick)
                       .Handler("OnSensClick", &G::OnSensClick)
                       .Handler("OnContinue", &G::OnContinue)
                       .Handler("OnPointerDown", &G::OnPointerDown)
                       .Handler("OnPointerUp", &G::OnPointerUp)
                       .Handler("fireSimple", &G::fireSimple)
                       .Handler("OnFire", &G::OnFire)
                       .Handler("OnCrouch", &G::OnCrouch)
                       .Handler("OnReload", &G::OnReload)
                       .Handler("OnNext", &G::OnNext)
                       .Handler("OnView", &G::OnView)
                       .Handler("OnGunView", &G::OnGunView)
                       .Handler("OnHealth", &G::OnHealth)
                       .Handler("OnGernade", &G::OnGernade)
                       .Handler("OnPause", &G::OnPause)
                       .Handler("OnPauseResume", &G::OnPauseResume)
                       .Handler("OnPauseQuit", &G::OnPauseQuit)
                       .Handler("OnPauseRestart", &G::OnPauseRestart)
                       .Handler("OnPauseCross", &G::OnPauseCross)
                       .Handler("OnWinRestart", &G::OnWinRestart)
                       .Handler("OnWinNext", &G::OnWinNext)
                       .Handler("Later", &G::Later)
                       .Handler("OnRate", &G::OnRate)
                       .Operation("Waiter", &G::Waiter)
                       .Operation("tapper", &G::tapper)
                       .Operation("Waiter1", &G::Waiter1)
                       .Operation("winPanelScene", &G::winPanelScene)
                       .Operation("star2Wait", &G::star2Wait)
                       .Operation("star3Wait", &G::star3Wait)
                       .Operation("waitListern", &G::waitListern)
                       .Operation("rateUs", &G::rateUs);
}  // namespace

}  // namespace gz
