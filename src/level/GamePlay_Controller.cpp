/*
 * Runs one level from scene start to win, loss or exit. Start restores settings and counters, then
 * waitGameStart builds the level, looks up the player and camera parts and finally sets
 * allowUpdate, which lets Update compare kills with the target. Reaching the target starts the win
 * routines; a death shows the loss label, from which waitRespawn can bring the player back.
 * Preferences carry level, kill count, items and settings between scenes and to other code, while
 * the static flags PlayerController::dead and EnemyDamage::killAll are raised and cleared across
 * classes. All exits load scene 0.
 */
#include "level/GamePlay_Controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "ads/AdConfig.h"
#include "level/PlacePlayerAt.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Settings.h"
#include "platform/store/Saturating.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefKeys.h"
#include "progress/SettingsToggles.h"
#include "progress/Wallet.h"
#include "story/TutorialController.h"

namespace gz {
namespace {
using engine::GameObject;
using engine::PlayerPrefs;
using platform::ai::EnemyDamage;
using platform::fps::PlayerController;
using platform::store::SaturatingAdd;
using progress::SettingsToggles;

constexpr float kCoveredFarClip = 10.0f;  // a panel covers the game: draw only what is near
// Applied by OnResume; until the first resume or revive the camera keeps its own far plane.
constexpr float kPlayingFarClip = 500.0f;
// The health bar divides by this constant, not by the player's maximum: 75 hit points fill 0.75 of
// the bar.
constexpr float kHitPointsScale = 100.0f;
constexpr float kReviveHitPoints = 100.0f;
// Up to this level the lesson keys are used and the win routine loads no banner.
constexpr int kLastTutorialLevel = 5;
constexpr int kLastFirstWinLevel = 20;
// Also the size of kFixedLevels. Raising it without adding rows would leave zeroed rows, whose
// target of 0 kills counts as won at once.
constexpr int kLastFixedLevel = 10;
constexpr std::string_view kNextLog = "OnNext!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

// Levels 1-10: interior variant, player start and fixed enemy group (same index in both arrays of
// the variant), kill target.
struct FixedLevel {
  // 1 selects the first interior and its arrays; another value selects the second.
  int variant;
  // Counted from 0.
  int index;
  // Kills needed to win. It is set by hand, so it must be a number the enemy group can supply.
  int target;
};
// Level n uses row n - 1. Level 4 reads {2, 1, 3}: the second interior, start 1 and enemy group 1
// of that interior, and three kills.
constexpr std::array<FixedLevel, kLastFixedLevel> kFixedLevels{{
    {1, 0, 1},
    {2, 0, 2},
    {1, 1, 3},
    {2, 1, 3},
    {1, 2, 4},
    {2, 2, 4},
    {1, 3, 5},
    {2, 3, 6},
    {1, 4, 6},
    {2, 4, 6},
}};

using platform::ui::Show;

using platform::ui::SetText;

using platform::ui::At;

// Ignores null, so the result of At can be passed straight in.
void SwitchOn(GameObject* object) {
  if (object) object->SetActive(true);
}

// Takes the level from the preferences, not from levelNumber, because Start sends its event before
// that field is filled.
void SendEngineEvent(std::string_view name) {
  engine::Engine::Current().sdk().analytics.LogEngineEvent(
      name, std::map<std::string, int>{{"level", PlayerPrefs::GetInt(keys::kLevelCount)}});
}

}  // namespace

// ---------------------------------------------------------------- level start

void GamePlay_Controller::Start() {
  // A controller that is already registered and still alive keeps the slot.
  if (!m_Instance.Get()) m_Instance = engine::Ref<GamePlay_Controller>(this);
  StartCoroutine(waitCamera());
  SendEngineEvent("Level_Start_v42");

  Show(winTuto, false);
  // Static, so its value would otherwise survive from the previous level.
  winSignal = false;
  // A level left while its win routine was still waiting (paused, then "main menu") never cleared
  // the kill-all flag; without this the next level's enemies would die as they appear.
  EnemyDamage::killAll = false;
  // Pause and loss set the time scale to 0, and OnMainMenu leaves without restoring it, so each
  // level has to start the clock itself.
  engine::Time::SetTimeScale(1.0f);
  // Update reads the kill count from this preference. It has to be zeroed before allowUpdate is
  // set, or the last level's kills could win this one immediately.
  PlayerPrefs::SetInt(keys::kEnemyKilled, 0);
  PlayerPrefs::SetInt(keys::kHeadShots, 0);

  levelNumber = PlayerPrefs::GetInt(keys::kLevelCount);
  // The slider must hold the saved value before FindRuntimeReferences calls AdjustSens, which
  // reads the slider and writes its value back to the preference.
  if (auto* slider = mouseSensitivityBar.Get())
    slider->SetValue(PlayerPrefs::GetFloat(keys::kMouseSensitivity));

  // Only a stored 1 means on; an absent or different value mutes the game.
  const bool soundOn = PlayerPrefs::GetInt(keys::kSound) == 1;
  SettingsToggles::ShowPair(soundOn, SoundMode, SoundMode1);
  platform::media::AudioListener::SetVolume(soundOn ? 1.0f : 0.0f);

  const bool musicOn = PlayerPrefs::GetInt(keys::kMusic) == 1;
  SettingsToggles::ShowPair(musicOn, MusicMode, MusicMode1);
  if (auto* music = bgMusic.Get()) music->SetEnabled(musicOn);

  // Levels 1, 2, 3 and 5 teach manual fire; level 4 keeps what the player chose.
  fireType = PlayerPrefs::GetInt(keys::kFireMode);
  if (levelNumber == 1 || levelNumber == 2 || levelNumber == 3 || levelNumber == 5) {
    // This 0 is short-lived: SwitchControls below treats it as manual and stores 2 in both the
    // preference and fireType.
    PlayerPrefs::SetInt(keys::kFireMode, 0);
    fireType = 0;
  } else {
    ShowFireToggles(fireType == 1);
  }
  // Has to come before the final ShowFireToggles, because both set the visibility of fireMode and
  // the toggles are meant to have the last word.
  SwitchControls(fireType);
  ShowFireToggles(fireType == 1);

  StartCoroutine(waitGameStart());

  // Local copies of the saved item counts. OnInjection and OnGrenade test them before spending and
  // refresh them from the wallet afterwards.
  totalInjection = PlayerPrefs::GetInt(keys::kHealth);
  totalGrenades = PlayerPrefs::GetInt(keys::kGernade);
  SetText(injectionText, std::to_string(totalInjection));
  SetText(grenadeText, std::to_string(totalGrenades));
}

// Fills pauserCam two seconds into the level. Before that SetFarClip works on whatever camera was
// already assigned, or does nothing. When no object carries the tag, the reference is left alone.
engine::Routine GamePlay_Controller::waitCamera() {
  co_await engine::WaitForSeconds{2.0f};
  if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
    pauserCam = engine::Ref<platform::media::Camera>(cam->GetComponent<platform::media::Camera>());
}

// The order matters: the level's objects are switched on first, the routine then waits for the end
// of the frame, and only after that are the player, camera and weapon looked up.
engine::Routine GamePlay_Controller::waitGameStart() {
  SetUpLevel();
  co_await engine::EndOfFrame{};
  FindRuntimeReferences();
  Show(miniMap, true);
  // Set last. While the target is still 0, a count of 0 kills would already satisfy the win test
  // in Update.
  allowUpdate = true;
}

// Chooses interior, player start, enemy group and kill target. Levels 1 to 10 follow the table;
// later ones draw the interior and start at random and take the group from the saved mission size.
void GamePlay_Controller::SetUpLevel() {
  if (levelNumber <= 0) return;  // nothing to play: the target stays as it is
  if (levelNumber <= kLastFixedLevel) {
    const FixedLevel& level = kFixedLevels[static_cast<std::size_t>(levelNumber - 1)];
    ShowVariant(level.variant);
    // Start and enemies must come from the same variant as the interior just shown, otherwise they
    // would belong to the hidden one.
    const auto& starts = level.variant == 1 ? playerSpawn1 : playerSpawn2;
    const auto& groups = level.variant == 1 ? staticEnemies1 : staticEnemies2;
    GameObject* start = At(starts, level.index);
    SwitchOn(start);
    PlacePlayerAt(start);
    SwitchOn(At(groups, level.index));
    totalEnemiesToKill = level.target;
    return;
  }
  // One draw decides the interior, and both arrays below follow it. A replay of the same level may
  // therefore look different.
  const int variant = engine::Random::Range(0, 2) == 0 ? 1 : 2;
  ShowVariant(variant);
  const auto& starts = variant == 1 ? playerSpawn1 : playerSpawn2;
  const auto& groups = variant == 1 ? enemiesSpawn1 : enemiesSpawn2;
  // The draw is bounded by 10, not by the size of the array, so each start array needs to be
  // filled to match.
  GameObject* start = At(starts, engine::Random::Range(0, 10));
  SwitchOn(start);
  PlacePlayerAt(start);
  // A saved mission size outside the groups would switch on nothing yet still ask for size + 4 kills,
  // a level that can never be won: it is held to the groups that exist, and the target follows.
  const int lastGroup = std::max(static_cast<int>(groups.size()) - 1, 0);
  // lastGroup is at least 0 because std::clamp requires its lower bound not to exceed the upper
  // one, which an empty array would break. With six groups a saved 9 becomes 5, and the target is
  // 5 + 4 = 9 kills.
  const int missionSize = std::clamp(PlayerPrefs::GetInt(keys::kTotalMission), 0, lastGroup);
  SwitchOn(At(groups, missionSize));
  // Group k has to offer at least k + 4 kills: group 0 asks for 4, group 3 for 7.
  totalEnemiesToKill = missionSize + 4;
}

// Sets both halves on each call, so one interior is shown and the other hidden whatever state the
// scene was saved in.
void GamePlay_Controller::ShowVariant(int variant) {
  const bool first = variant == 1;
  Show(Static_Interior1, first);
  Show(Props_Inter_Normal, first);
  Show(Particles_Inter_Normal, first);
  Show(Static_Interior2, !first);
  Show(Props_Inter_High, !first);
  Show(Particles_Inter_High, !first);
}

// Looks up objects that exist only once the level is running. A part that is not found leaves its
// reference empty or unchanged, which is why users of these fields check Get() first.
void GamePlay_Controller::FindRuntimeReferences() {
  if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
    slowMoColor = engine::Ref<platform::fps::ColorGrading>(cam->GetComponent<platform::fps::ColorGrading>());
    // The tint belongs to the injection effect and stays off until waitInjection enables it.
    if (auto* tint = slowMoColor.Get()) tint->SetEnabled(false);
  }
  // A different tag from "MainCamera" above: this object carries the mouse look, the other one the
  // colour grading.
  if (GameObject* look = GameObject::FindWithTag("CameraMain")) {
    mouseSensComponent =
        engine::Ref<platform::fps::MouseLook>(look->GetComponent<platform::fps::MouseLook>());
    // AdjustSens returns early without a mouse look, so the saved sensitivity can take effect only
    // after the reference is set.
    AdjustSens();
  }
  playerMain = engine::Ref<PlayerController>(engine::FindObjectOfType<PlayerController>());
  // Found by class name through reflection and kept as a plain Component, so this code does not
  // depend on the weapon type.
  playerWeapons = engine::Ref<engine::Component>(
      engine::Reflection::FindComponent(GameObject::FindWithTag("gun"), "PlayerWeapons"));
}

// ---------------------------------------------------------------- per frame

void GamePlay_Controller::Update() {
  // Tested before allowUpdate, so a death is handled even while the rest of Update is switched
  // off, for example after a win.
  if (PlayerController::dead) {
    SetFarClip(kCoveredFarClip);
    // The hint stays visible only on levels 1 to 5 whose lesson is not yet marked as done.
    if (levelNumber > kLastTutorialLevel || TutorialFinished()) Show(loseTuto, false);
    // Consumes the flag. Left set, it would reopen the loss label and stop the clock again on each
    // frame, undoing a revive.
    PlayerController::dead = false;
    Show(loseLabel, true);
    Show(miniMap, false);
    engine::Time::SetTimeScale(0.0f);
    Show(gamePlayTuto, false);
  }
  if (!allowUpdate) return;

  // The player reference may be empty, in which case the bar and the text keep their last values.
  if (const PlayerController* player = playerMain.Get()) {
    if (auto* bar = healthBar.Get()) bar->fillAmount = player->hitPoints / kHitPointsScale;
    SetText(hpText,
            fmt::format("{}/{}", engine::math::RoundToInt(player->hitPoints), player->maximumHitPoints));
  }
  const int killed = PlayerPrefs::GetInt(keys::kEnemyKilled);
  SetText(enemiesCount, fmt::format("{} / {}", killed, totalEnemiesToKill));
  // At least the target: two kills in one frame must not step over an equality test.
  if (killed >= totalEnemiesToKill) {
    WinConditions();
    Show(gamePlayTuto, false);
    // Latches the win. Otherwise the next frame would start the win routines again and pay the
    // reward twice.
    allowUpdate = false;
  }
}

// ---------------------------------------------------------------- win

void GamePlay_Controller::WinConditions() {
  // Two routines run side by side from here: the label appears after 2.5 seconds and waitWinLabel
  // hides it after 4, so it is visible for about 1.5 seconds.
  StartCoroutine(labelWait());
  SendEngineEvent("Level_Win_v42");
  // Stays raised until waitWinLabel clears it after its wait, so remaining enemies cannot go on
  // fighting a player who has won.
  EnemyDamage::killAll = true;
  StartCoroutine(waitWinLabel());
}

engine::Routine GamePlay_Controller::labelWait() {
  co_await engine::WaitForSeconds{2.5f};
  Show(winLabel, true);
}

// Carries out the win after a four-second wait: ad, unlock, reward, lesson mark, events and
// finally the result panel. The wait follows game time, so pausing holds it back.
engine::Routine GamePlay_Controller::waitWinLabel() {
  Show(miniMap, false);
  co_await engine::WaitForSeconds{4.0f};
  // Looks at the highest unlocked level before it is raised below. A first win of level 5 shows no
  // ad, while replaying level 2 with level 8 unlocked does.
  if (PlayerPrefs::GetInt(keys::kLevel) > kLastTutorialLevel)
    AdConfig::Instance()->ShowNetworkInterstitialAd("");
  Show(winLabel, false);
  // Replaying an older level unlocks nothing.
  const int unlocked = PlayerPrefs::GetInt(keys::kLevel);
  // With 7 unlocked, winning level 7 unlocks 8 and winning level 3 changes nothing. This relies on
  // kLevelCount still naming the level just played; OnNext advances it later.
  if (unlocked == PlayerPrefs::GetInt(keys::kLevelCount))
    PlayerPrefs::SetInt(keys::kLevel, SaturatingAdd(unlocked, 1));
  EnemyDamage::killAll = false;
  PlayerPrefs::SetInt(keys::kGameWin, 1);
  PayReward();
  // The key is tested before it is written, so winTuto is hidden on repeat wins and left alone on
  // the first. The stored -1 is what TutorialFinished looks for.
  if (levelNumber >= 1 && levelNumber <= kLastTutorialLevel) {
    const std::string key = keys::TutorialKey(levelNumber);
    if (PlayerPrefs::GetInt(key) == -1) Show(winTuto, false);
    PlayerPrefs::SetInt(key, -1);
  }
  SendWinEvents();
  if (levelNumber > kLastTutorialLevel) Show(winTuto, false);
  // kGuideFinish makes this a one-time event for as long as the preferences are kept, whichever
  // level is won first.
  if (PlayerPrefs::GetInt(keys::kGuideFinish) == 0) {
    AdConfig::Instance()->RecordGameLevel(platform::sdk::Settings::Get().FirstEverWinToken(), "", 0);
    PlayerPrefs::SetInt(keys::kGuideFinish, 1);
  }
  Show(winPanelFinal, true);
  // Uses the same level limit as the banner removal in OnMainMenu and OnNext; change them
  // together.
  if (levelNumber > kLastTutorialLevel) AdConfig::Instance()->LoadNetworkBannerAd(AdConfig::kBottomCenter);
  SetFarClip(kCoveredFarClip);
}

// Cash is 2 × level + 100 and gold is (2 × level + 50) / 10 in whole numbers. Level 7 pays 114
// cash and 64 / 10 = 6 gold; level 10 pays 120 and 7. The sums go through SaturatingAdd because
// plain signed overflow is undefined.
void GamePlay_Controller::PayReward() {
  const int twice = SaturatingAdd(levelNumber, levelNumber);
  const int cash = SaturatingAdd(twice, 100);
  const int gold = SaturatingAdd(twice, 50) / 10;
  progress::Wallet{}.Add(progress::Currency::Cash, cash, progress::Reason::LevelWin);
  SetText(cashCount, std::to_string(cash));
  progress::Wallet{}.Add(progress::Currency::Gold, gold, progress::Reason::LevelWin);
  SetText(goldCount, std::to_string(gold));
}

void GamePlay_Controller::SendWinEvents() {
  // Also keeps FirstWinKey and FirstWinToken from being asked for a level outside 1 to 20.
  if (levelNumber < 1 || levelNumber > kLastFirstWinLevel) return;
  const std::string level = std::to_string(levelNumber);
  const std::string firstWinKey = keys::FirstWinKey(levelNumber);
  // A first win of level 3 records "game_end_3_tf" with its token and then "game_end_3"; later
  // wins record only the second. The flag is stored so that this holds across sessions.
  if (PlayerPrefs::GetInt(firstWinKey) == 0) {
    const std::string token(platform::sdk::Settings::Get().FirstWinToken(levelNumber));
    AdConfig::Instance()->RecordGameLevel(token, "game_end_" + level + "_tf", 0);
    PlayerPrefs::SetInt(firstWinKey, 1);
  }
  AdConfig::Instance()->RecordGameLevel("", "game_end_" + level, 0);
}

// ---------------------------------------------------------------- loss and revive

void GamePlay_Controller::OnRevive() {
  // This handler, ShowAD and AdCallbackhanler all lead to the same revive routine.
  StartCoroutine(waitRespawn());
}
// The zone is ignored and no ad is requested here; the call goes directly to the revive.
void GamePlay_Controller::ShowAD(std::string /*zone*/) {
  StartCoroutine(waitRespawn());
}
void GamePlay_Controller::AdCallbackhanler() {
  StartCoroutine(waitRespawn());
}

// Undoes the loss: restores 100 hit points, hides the label and restarts the clock. OnResume then
// brings back the far plane that Update shortened on death, along with sound and hints.
engine::Routine GamePlay_Controller::waitRespawn() {
  PlayerPrefs::SetInt(keys::kGameLose, 0);
  if (PlayerController* player = playerMain.Get()) player->SetHitPoints(kReviveHitPoints);
  Show(loseLabel, false);
  engine::Time::SetTimeScale(1.0f);
  // Raised until the end of the frame so that enemies around the revived player die, then cleared
  // so that later ones can live.
  EnemyDamage::killAll = true;
  Show(miniMap, true);
  co_await engine::EndOfFrame{};
  OnResume();
  EnemyDamage::killAll = false;
  Show(miniMap, true);
}

// ---------------------------------------------------------------- pause and settings

void GamePlay_Controller::OnPause() {
  // Unlike OnPauseOut, this hides the hint even when the lesson is unfinished.
  Show(pauseTuto, false);
  PauseGame();
}

void GamePlay_Controller::OnPauseOut() {
  // On a tutorial level whose lesson is unfinished the pause hint stays up.
  if (levelNumber > kLastTutorialLevel || TutorialFinished()) Show(pauseTuto, false);
  PauseGame();
}

// Shared by both pause handlers. It mutes the listener without touching the saved sound setting,
// and the far plane is shortened because the panel covers the view. OnResume is the counterpart.
void GamePlay_Controller::PauseGame() {
  Show(miniMap, false);
  engine::Time::SetTimeScale(0.0f);
  platform::media::AudioListener::SetVolume(0.0f);
  Show(pausePanel, true);
  Show(gamePlayTuto, false);
  SetFarClip(kCoveredFarClip);
}

// Reverses PauseGame and also finishes a revive, so a change here affects both paths.
void GamePlay_Controller::OnResume() {
  Show(miniMap, true);
  engine::Time::SetTimeScale(1.0f);
  platform::media::AudioListener::SetVolume(1.0f);  // whatever "Sound" says
  Show(pausePanel, false);
  Show(gamePlayTuto, true);
  SetFarClip(kPlayingFarClip);
}

// Changes only the panel's visibility; clock and volume stay as they were.
void GamePlay_Controller::OnSetting() {
  Show(settingPanel, true);
}
void GamePlay_Controller::OnCrossSetting() {
  Show(settingPanel, false);
}

// Maps the slider linearly to a sensitivity: 0 gives 1.5, 0.5 gives 2.5 and 1 gives 3.5. The raw
// slider position is saved, not the result, so that Start can put it back on the slider.
void GamePlay_Controller::AdjustSens() {
  platform::fps::MouseLook* look = mouseSensComponent.Get();
  const platform::ui::Slider* slider = mouseSensitivityBar.Get();
  if (!look || !slider) return;
  look->sensitivity = 2.0f * slider->value() + 1.5f;
  PlayerPrefs::SetFloat(keys::kMouseSensitivity, slider->value());
}

void GamePlay_Controller::OnSoundOn() {
  SettingsToggles::SetSound(true, SoundMode, SoundMode1);
}

void GamePlay_Controller::OnSoundOff() {
  SettingsToggles::SetSound(false, SoundMode, SoundMode1);
}

// The music source is not passed to SettingsToggles, so it has to be switched here as well;
// OnMusicOff mirrors this.
void GamePlay_Controller::OnMusicOn() {
  SettingsToggles::SetMusic(true, MusicMode, MusicMode1);
  if (auto* music = bgMusic.Get()) music->SetEnabled(true);
}

void GamePlay_Controller::OnMusicOff() {
  SettingsToggles::SetMusic(false, MusicMode, MusicMode1);
  if (auto* music = bgMusic.Get()) music->SetEnabled(false);
}

// ---------------------------------------------------------------- fire mode

void GamePlay_Controller::SwitchControls(int number) {
  // Only 1 means automatic. Other numbers count as manual and are normalised to 2, so the 0 from
  // Start ends up stored as 2. Preference and fireType are kept equal in both branches.
  if (number == 1) {
    Show(fireButton, false);
    PlayerPrefs::SetInt(keys::kFireMode, 1);
    fireType = 1;
    Show(fireMode, true);
    // Recorded on each switch to automatic, including the one Start makes when a level opens in
    // that mode.
    AdConfig::Instance()->RecordGameLevel("", "outo_fire", 0);
  } else {
    Show(fireButton, true);
    fireType = 2;
    PlayerPrefs::SetInt(keys::kFireMode, 2);
    Show(fireMode, false);
  }
}

void GamePlay_Controller::OnFireOn() {
  // A static flag that tells the tutorial code the player has turned on automatic fire; OnFireOff
  // does not reset it.
  TutorialController::autoDetected = true;
  SwitchControls(1);
  ShowFireToggles(true);
}

void GamePlay_Controller::OnFireOff() {
  SwitchControls(2);
  ShowFireToggles(false);
}

// Updates two pairs of indicators for one state, so they cannot disagree. Call it after
// SwitchControls, which changes fireMode too.
void GamePlay_Controller::ShowFireToggles(bool automatic) {
  SettingsToggles::ShowPair(automatic, fireMode, fireMode1);
  SettingsToggles::ShowPair(automatic, autoFireOn1, autoFireOff1);
}

// ---------------------------------------------------------------- grenade and injection

void GamePlay_Controller::OnGrenade() {
  // Refuses the throw without stock or while the previous one is still cooling down.
  if (totalGrenades <= 0 || !allowGrenade) return;
  allowGrenade = false;
  (void)progress::Wallet{}.Spend(progress::Currency::Gernade, 1, progress::Reason::Grenade);
  // Read back from the wallet instead of counted down, so the number stays right even if the spend
  // did not go through. The result of Spend is deliberately dropped.
  totalGrenades = progress::Wallet{}.Balance(progress::Currency::Gernade);
  UpdateItems();
  grenade = true;
  StartCoroutine("waitGrenade", waitGrenade());
}

// Reopens OnGrenade three seconds after a throw.
engine::Routine GamePlay_Controller::waitGrenade() {
  co_await engine::WaitForSeconds{3.0f};
  allowGrenade = true;
}

// Works like OnGrenade with a four-second lock, and additionally asks for healing and starts the
// tint.
void GamePlay_Controller::OnInjection() {
  if (totalInjection <= 0 || !allowInjection) return;
  allowInjection = false;
  (void)progress::Wallet{}.Spend(progress::Currency::Health, 1, progress::Reason::FirstAid);
  totalInjection = progress::Wallet{}.Balance(progress::Currency::Health);
  UpdateItems();
  // The same value is written again when waitInjection ends, so this flag does not tell whether
  // the effect is running; allowInjection is false for that time.
  injection = true;  // bullet time on
  // Only a request: no hit points are added here, that is left to the player's own code.
  if (PlayerController* player = playerMain.Get()) player->healRequest = true;
  StartCoroutine("waitInjection", waitInjection());
}

engine::Routine GamePlay_Controller::waitInjection() {
  if (auto* tint = slowMoColor.Get()) tint->SetEnabled(true);
  co_await engine::WaitForSeconds{4.0f};
  // The reference is resolved again after the wait, since the component could have been destroyed
  // in the meantime and a pointer kept from before would dangle.
  if (auto* tint = slowMoColor.Get()) tint->SetEnabled(false);
  injection = true;  // bullet time off
  allowInjection = true;
}

// Reads the preferences, not the two total fields, so it must run after the spend.
void GamePlay_Controller::UpdateItems() {
  SetText(grenadeText, std::to_string(PlayerPrefs::GetInt(keys::kGernade)));
  SetText(injectionText, std::to_string(PlayerPrefs::GetInt(keys::kHealth)));
}

// ---------------------------------------------------------------- leaving

void GamePlay_Controller::OnMainMenu() {
  // Does not set kInGame, whereas OnRestart and OnNext set it to 1 before loading the same scene.
  Show(loadingScreen, true);
  if (levelNumber > kLastTutorialLevel) AdConfig::Instance()->DestroyNetworkBannerAd();
  engine::SceneManager::LoadScene(0);
}

// Leaves kLevelCount alone, so the same level number is read on the next start.
void GamePlay_Controller::OnRestart() {
  PlayerPrefs::SetInt(keys::kInGame, 1);
  Show(loadingScreen, true);
  engine::SceneManager::LoadScene(0);
}

void GamePlay_Controller::OnNext() {
  if (levelNumber == kLastTutorialLevel) PlayerPrefs::SetInt(keys::kFireMode, 1);  // automatic from level 6
  engine::Log::Info(kNextLog);
  PlayerPrefs::SetInt(keys::kInGame, 1);
  PlayerPrefs::SetInt(keys::kInGame1, 1);
  // Counts from the level just played, not from the highest unlocked one: after replaying level 3
  // comes level 4.
  PlayerPrefs::SetInt(keys::kLevelCount, SaturatingAdd(levelNumber, 1));
  if (levelNumber > kLastTutorialLevel) AdConfig::Instance()->DestroyNetworkBannerAd();
  Show(loadingScreen, true);
  // Draws the mission size that SetUpLevel will read in the next level. The bound depends on the
  // level just finished: 20 uses 5, 21 uses 6 and 31 uses 7. A draw of 3 means enemy group 3 and 7
  // kills.
  if (levelNumber >= 11) {
    random = levelNumber <= 20 ? 5 : levelNumber <= 30 ? 6 : 7;
    totalEnemies = engine::Random::Range(0, random);
    PlayerPrefs::SetInt(keys::kTotalMission, totalEnemies);
  }
  engine::Engine::Current().os().app.CollectGarbage();
  engine::SceneManager::LoadScene(0);
}

// ---------------------------------------------------------------- rate-us panel

void GamePlay_Controller::OnStar1() {
  // One to three stars only show the thanks panel; four, five and the rate button open the store
  // page.
  Show(thanks, true);
}
void GamePlay_Controller::OnStar2() {
  Show(thanks, true);
}
void GamePlay_Controller::OnStar3() {
  Show(thanks, true);
}
void GamePlay_Controller::OnStar4() {
  OpenStorePage();
}
void GamePlay_Controller::OnStar5() {
  OpenStorePage();
}
void GamePlay_Controller::OnRate() {
  OpenStorePage();
}
// Hides the rating panel, not the thanks object that the low ratings switched on.
void GamePlay_Controller::OnThanks() {
  Show(rateUsPanel, false);
}

void GamePlay_Controller::OpenStorePage() {
  engine::Engine::Current().os().links.OpenURL(platform::sdk::Settings::Get().StorePage());
}

// ---------------------------------------------------------------- helpers

void GamePlay_Controller::SetFarClip(float distance) {
  // Does nothing without a camera, so callers need not wait for waitCamera.
  if (auto* cam = pauserCam.Get()) cam->farClipPlane = distance;
}

// True only on levels 1 to 5 with a stored -1. Later levels give false, which is why callers test
// for them separately. The range test comes first so that TutorialKey is asked only for tutorial
// levels.
bool GamePlay_Controller::TutorialFinished() const {
  return levelNumber >= 1 && levelNumber <= kLastTutorialLevel &&
         PlayerPrefs::GetInt(keys::TutorialKey(levelNumber)) == -1;
}

namespace {
// Registers the members by name as a side effect of initialising this constant. The two static
// members are passed through functions returning their address, since they belong to no instance.
// A member added to the class cannot be found under its name until it is listed here.
const bool bound = engine::Bind<GamePlay_Controller>("GamePlay_Controller")
                       .Static("m_Instance", [] { return &GamePlay_Controller::m_Instance; })
                       .Static("winSignal", [] { return &GamePlay_Controller::winSignal; })
                       .Field("levelNumber", &GamePlay_Controller::levelNumber)
                       .Field("totalEnemiesToKill", &GamePlay_Controller::totalEnemiesToKill)
                       .Field("random", &GamePlay_Controller::random)
                       .Field("totalEnemies", &GamePlay_Controller::totalEnemies)
                       .Field("fireType", &GamePlay_Controller::fireType)
                       .Field("totalGrenades", &GamePlay_Controller::totalGrenades)
                       .Field("totalInjection", &GamePlay_Controller::totalInjection)
                       .Field("grenade", &GamePlay_Controller::grenade)
                       .Field("injection", &GamePlay_Controller::injection)
                       .Field("allowGrenade", &GamePlay_Controller::allowGrenade)
                       .Field("allowInjection", &GamePlay_Controller::allowInjection)
                       .Field("allowUpdate", &GamePlay_Controller::allowUpdate)
                       .Field("pausePanel", &GamePlay_Controller::pausePanel)
                       .Field("settingPanel", &GamePlay_Controller::settingPanel)
                       .Field("gamePlayTuto", &GamePlay_Controller::gamePlayTuto)
                       .Field("pauseTuto", &GamePlay_Controller::pauseTuto)
                       .Field("winTuto", &GamePlay_Controller::winTuto)
                       .Field("loseTuto", &GamePlay_Controller::loseTuto)
                       .Field("winLabel", &GamePlay_Controller::winLabel)
                       .Field("loseLabel", &GamePlay_Controller::loseLabel)
                       .Field("winPanelFinal", &GamePlay_Controller::winPanelFinal)
                       .Field("loadingScreen", &GamePlay_Controller::loadingScreen)
                       .Field("miniMap", &GamePlay_Controller::miniMap)
                       .Field("rateUsPanel", &GamePlay_Controller::rateUsPanel)
                       .Field("thanks", &GamePlay_Controller::thanks)
                       .Field("fireButton", &GamePlay_Controller::fireButton)
                       .Field("fireMode", &GamePlay_Controller::fireMode)
                       .Field("fireMode1", &GamePlay_Controller::fireMode1)
                       .Field("autoFireOn1", &GamePlay_Controller::autoFireOn1)
                       .Field("autoFireOff1", &GamePlay_Controller::autoFireOff1)
                       .Field("SoundMode", &GamePlay_Controller::SoundMode)
                       .Field("SoundMode1", &GamePlay_Controller::SoundMode1)
                       .Field("MusicMode", &GamePlay_Controller::MusicMode)
                       .Field("MusicMode1", &GamePlay_Controller::MusicMode1)
                       .Field("mouseSensitivityBar", &GamePlay_Controller::mouseSensitivityBar)
                       .Field("bgMusic", &GamePlay_Controller::bgMusic)
                       .Field("grenadeText", &GamePlay_Controller::grenadeText)
                       .Field("injectionText", &GamePlay_Controller::injectionText)
                       .Field("enemiesCount", &GamePlay_Controller::enemiesCount)
                       .Field("cashCount", &GamePlay_Controller::cashCount)
                       .Field("goldCount", &GamePlay_Controller::goldCount)
                       .Field("hpText", &GamePlay_Controller::hpText)
                       .Field("healthBar", &GamePlay_Controller::healthBar)
                       .Field("miaozhun", &GamePlay_Controller::miaozhun)
                       .Field("Static_Interior1", &GamePlay_Controller::Static_Interior1)
                       .Field("Static_Interior2", &GamePlay_Controller::Static_Interior2)
                       .Field("Props_Inter_Normal", &GamePlay_Controller::Props_Inter_Normal)
                       .Field("Props_Inter_High", &GamePlay_Controller::Props_Inter_High)
                       .Field("Particles_Inter_Normal", &GamePlay_Controller::Particles_Inter_Normal)
                       .Field("Particles_Inter_High", &GamePlay_Controller::Particles_Inter_High)
                       .Field("playerSpawn1", &GamePlay_Controller::playerSpawn1)
                       .Field("playerSpawn2", &GamePlay_Controller::playerSpawn2)
                       .Field("enemiesSpawn1", &GamePlay_Controller::enemiesSpawn1)
                       .Field("enemiesSpawn2", &GamePlay_Controller::enemiesSpawn2)
                       .Field("staticEnemies1", &GamePlay_Controller::staticEnemies1)
                       .Field("staticEnemies2", &GamePlay_Controller::staticEnemies2)
                       .Field("pauserCam", &GamePlay_Controller::pauserCam)
                       .Field("slowMoColor", &GamePlay_Controller::slowMoColor)
                       .Field("mouseSensComponent", &GamePlay_Controller::mouseSensComponent)
                       .Field("playerMain", &GamePlay_Controller::playerMain)
                       .Field("playerWeapons", &GamePlay_Controller::playerWeapons)
                       .Handler("OnPause", &GamePlay_Controller::OnPause)
                       .Handler("OnPauseOut", &GamePlay_Controller::OnPauseOut)
                       .Handler("OnResume", &GamePlay_Controller::OnResume)
                       .Handler("OnSetting", &GamePlay_Controller::OnSetting)
                       .Handler("OnCrossSetting", &GamePlay_Controller::OnCrossSetting)
                       .Handler("AdjustSens", &GamePlay_Controller::AdjustSens)
                       .Handler("OnFireOn", &GamePlay_Controller::OnFireOn)
                       .Handler("OnFireOff", &GamePlay_Controller::OnFireOff)
                       .Operation("SwitchControls", &GamePlay_Controller::SwitchControls)
                       .Handler("OnSoundOn", &GamePlay_Controller::OnSoundOn)
                       .Handler("OnSoundOff", &GamePlay_Controller::OnSoundOff)
                       .Handler("OnMusicOn", &GamePlay_Controller::OnMusicOn)
                       .Handler("OnMusicOff", &GamePlay_Controller::OnMusicOff)
                       .Handler("OnGrenade", &GamePlay_Controller::OnGrenade)
                       .Handler("OnInjection", &GamePlay_Controller::OnInjection)
                       .Operation("UpdateItems", &GamePlay_Controller::UpdateItems)
                       .Operation("WinConditions", &GamePlay_Controller::WinConditions)
                       .Handler("OnRevive", &GamePlay_Controller::OnRevive)
                       .Handler("ShowAD", &GamePlay_Controller::ShowAD)
                       .Handler("AdCallbackhanler", &GamePlay_Controller::AdCallbackhanler)
                       .Handler("OnMainMenu", &GamePlay_Controller::OnMainMenu)
                       .Handler("OnRestart", &GamePlay_Controller::OnRestart)
                       .Handler("OnNext", &GamePlay_Controller::OnNext)
                       .Handler("OnStar1", &GamePlay_Controller::OnStar1)
                       .Handler("OnStar2", &GamePlay_Controller::OnStar2)
                       .Handler("OnStar3", &GamePlay_Controller::OnStar3)
                       .Handler("OnStar4", &GamePlay_Controller::OnStar4)
                       .Handler("OnStar5", &GamePlay_Controller::OnStar5)
                       .Handler("OnThanks", &GamePlay_Controller::OnThanks)
                       .Handler("OnRate", &GamePlay_Controller::OnRate)
                       .Operation("waitCamera", &GamePlay_Controller::waitCamera)
                       .Operation("waitGameStart", &GamePlay_Controller::waitGameStart)
                       .Operation("labelWait", &GamePlay_Controller::labelWait)
                       .Operation("waitWinLabel", &GamePlay_Controller::waitWinLabel)
                       .Operation("waitRespawn", &GamePlay_Controller::waitRespawn)
                       .Operation("waitGrenade", &GamePlay_Controller::waitGrenade)
                       .Operation("waitInjection", &GamePlay_Controller::waitInjection);
}  // namespace

}  // namespace gz
