/*
 * Plays levels through their controller in a simulated engine, from set-up and fire mode through
 * the HUD, win, loss and revive, pause and consumables to leaving for the next level. The
 * controller and these tests talk mostly through saved keys: a test writes them, starts the level
 * and reads back what the controller stored, switched or sent. Values the start reads must be
 * saved before it. The win, the cooldowns and the camera look-up run on game time, so tests step
 * just short of a limit and then just past it.
 */
#include "level/GamePlay_Controller.h"

#include <gtest/gtest.h>

#include <climits>

#include "ads/AdConfig.h"
#include "level/LevelRig.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/Settings.h"
#include "story/TutorialController.h"

namespace gz::test {
namespace {
using platform::ai::EnemyDamage;
using platform::engine::Time;
using platform::fps::PlayerController;
using platform::media::AudioListener;
using platform::sdk::Settings;

class GamePlayControllerTest : public LevelRig {};

// ---------------------------------------------------------------- set-up

struct FixedCase {
  int level;
  // 1 or 2: which of the two interiors is used, along with its own lists of start points and enemy
  // groups.
  int variant;
  // Position in both the start-point list and the enemy-group list of that variant.
  int index;
  int target;
};

class FixedLevelSetUp : public LevelRig, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedLevelSetUp, SwitchesOnTheLevelsStartInteriorAndGroup) {
  const FixedCase& p = GetParam();
  StartPlaying(p.level);
  const bool first = p.variant == 1;
  EXPECT_EQ(Active(c->Static_Interior1), first);
  EXPECT_EQ(Active(c->Props_Inter_Normal), first);
  EXPECT_EQ(Active(c->Particles_Inter_Normal), first);
  EXPECT_EQ(Active(c->Static_Interior2), !first);
  EXPECT_EQ(Active(c->Props_Inter_High), !first);
  EXPECT_EQ(Active(c->Particles_Inter_High), !first);
  const auto& starts = first ? c->playerSpawn1 : c->playerSpawn2;
  const auto& groups = first ? c->staticEnemies1 : c->staticEnemies2;
  EXPECT_TRUE(starts[p.index]->activeSelf());
  EXPECT_TRUE(groups[p.index]->activeSelf());
  // Counted over both variants, so a start or group left on in the other interior fails the test.
  EXPECT_EQ(ActiveCount(c->playerSpawn1) + ActiveCount(c->playerSpawn2), 1);
  EXPECT_EQ(ActiveCount(c->staticEnemies1) + ActiveCount(c->staticEnemies2), 1);
  // The enemiesSpawn lists belong to levels from 11 on and must stay off here.
  EXPECT_EQ(ActiveCount(c->enemiesSpawn1) + ActiveCount(c->enemiesSpawn2), 0);
  EXPECT_EQ(c->totalEnemiesToKill, p.target);
  // The group switched on can meet the target.
  EXPECT_GE(static_cast<int>(groups[p.index]->transform().childCount()), p.target);
}

// Odd levels use variant 1 and even levels variant 2, with index (level - 1) / 2: levels 7 and 8
// both use index 3.
INSTANTIATE_TEST_SUITE_P(Levels1To10, FixedLevelSetUp,
                         ::testing::Values(FixedCase{1, 1, 0, 1}, FixedCase{2, 2, 0, 2},
                                           FixedCase{3, 1, 1, 3}, FixedCase{4, 2, 1, 3},
                                           FixedCase{5, 1, 2, 4}, FixedCase{6, 2, 2, 4},
                                           FixedCase{7, 1, 3, 5}, FixedCase{8, 2, 3, 6},
                                           FixedCase{9, 1, 4, 6}, FixedCase{10, 2, 4, 6}));

TEST_F(GamePlayControllerTest, LevelsFrom11DrawVariantAndStartAndUseTheMissionSize) {
  PlayerPrefs::SetInt("TotalMission", 3);
  // The forced numbers are used up in the order the controller draws them, variant first and start
  // second. An extra draw or a changed order in the set-up would shift them.
  engine.random().ForceNext(0.7);   // variant 2
  engine.random().ForceNext(0.95);  // start 9
  StartPlaying(14);
  EXPECT_TRUE(Active(c->Static_Interior2));
  EXPECT_FALSE(Active(c->Static_Interior1));
  EXPECT_TRUE(c->playerSpawn2[9]->activeSelf());
  EXPECT_TRUE(c->enemiesSpawn2[3]->activeSelf());
  EXPECT_EQ(ActiveCount(c->enemiesSpawn1) + ActiveCount(c->enemiesSpawn2), 1);
  // The target is the mission size plus 4: 3 + 4 = 7.
  EXPECT_EQ(c->totalEnemiesToKill, 7);
  // The player stands on the start point.
  EXPECT_FLOAT_EQ(player->transform().position().x, c->playerSpawn2[9]->transform().position().x);
}

class OutOfRangeLevel : public LevelRig, public ::testing::WithParamInterface<int> {};

// A level of 0 or below sets up nothing and keeps the initial target; nothing crashes.
TEST_P(OutOfRangeLevel, SwitchesOnNothing) {
  StartPlaying(GetParam());
  EXPECT_EQ(c->totalEnemiesToKill, 10);
  EXPECT_EQ(ActiveCount(c->playerSpawn1) + ActiveCount(c->playerSpawn2), 0);
  EXPECT_EQ(ActiveCount(c->staticEnemies1) + ActiveCount(c->staticEnemies2), 0);
  EXPECT_EQ(ActiveCount(c->enemiesSpawn1) + ActiveCount(c->enemiesSpawn2), 0);
  EXPECT_FALSE(Active(c->Static_Interior1));
  EXPECT_FALSE(Active(c->Static_Interior2));
  // A few more frames show that a level with nothing set up is not taken for won.
  Frames(3);
  EXPECT_TRUE(c->allowUpdate);
}

INSTANTIATE_TEST_SUITE_P(Levels, OutOfRangeLevel, ::testing::Values(0, -3));

struct MissionSizeCase {
  int stored;
  int group;  // the group switched on, held to the seven that exist; the target follows it
};

class OutOfRangeMissionSize : public LevelRig, public ::testing::WithParamInterface<MissionSizeCase> {};

// A saved mission size outside the seven groups would leave a level that cannot be won.
TEST_P(OutOfRangeMissionSize, IsHeldToTheGroupsThatExist) {
  PlayerPrefs::SetInt("TotalMission", GetParam().stored);
  // Far above 10, so the level takes its group from the saved mission size.
  StartPlaying(100000);
  const int group = GetParam().group;
  EXPECT_EQ(ActiveCount(c->enemiesSpawn1) + ActiveCount(c->enemiesSpawn2), 1);
  // The variant is not forced here, so the group may be on in either list.
  EXPECT_TRUE(c->enemiesSpawn1[group]->activeSelf() || c->enemiesSpawn2[group]->activeSelf());
  EXPECT_EQ(ActiveCount(c->playerSpawn1) + ActiveCount(c->playerSpawn2), 1);
  // A stored 99 is held to group 6, which gives a target of 10; a stored -1 becomes group 0 with a
  // target of 4.
  EXPECT_EQ(c->totalEnemiesToKill, group + 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OutOfRangeMissionSize,
                         ::testing::Values(MissionSizeCase{-1, 0}, MissionSizeCase{INT_MIN, 0},
                                           MissionSizeCase{6, 6}, MissionSizeCase{7, 6},
                                           MissionSizeCase{99, 6}, MissionSizeCase{301, 6},
                                           MissionSizeCase{INT_MAX, 6}));

TEST_F(GamePlayControllerTest, StartResetsCountersAndSendsTheStartEvent) {
  PlayerPrefs::SetInt("EnemyKilled", 9);
  PlayerPrefs::SetInt("HeadShots", 4);
  PlayerPrefs::SetInt("gernade", 3);
  PlayerPrefs::SetInt("health", 7);
  // As if the level before had been left while paused; the start has to set time running again.
  Time::SetTimeScale(0.0f);
  StartLevel(4);
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("HeadShots"), 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(c->levelNumber, 4);
  // Kills and head shots are reset, but the consumables carry over between levels and are only
  // shown.
  EXPECT_EQ(c->grenadeText->text, "3");
  EXPECT_EQ(c->injectionText->text, "7");
  EXPECT_FALSE(Active(c->winTuto));
  const auto& events = engine.sdk().events.Events();
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().kind, platform::sdk::EventKind::Engine);
  EXPECT_EQ(events.front().name, "Level_Start_v42");
  EXPECT_EQ(events.front().parameters, (std::map<std::string, int>{{"level", 4}}));
}

TEST_F(GamePlayControllerTest, SetUpFindsTheCameraPartsAndAppliesTheSensitivity) {
  PlayerPrefs::SetFloat("MouseSensitivity", 0.6f);
  StartPlaying(6);
  EXPECT_FALSE(tint->enabled());
  // The saved 0.6 becomes 2.7 on the look component, while the saved value itself stays as it was.
  EXPECT_FLOAT_EQ(look->sensitivity, 2.7f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MouseSensitivity"), 0.6f);
  EXPECT_EQ(c->playerMain.Get(), player);
  EXPECT_TRUE(Active(c->miniMap));
  // The camera component is taken only after 2 s.
  EXPECT_EQ(c->pauserCam.Get(), nullptr);
  // Tests that check the far clip after a pause or a revive wait these 2 s first, because without
  // the camera it is left alone.
  Seconds(2.0f);
  EXPECT_EQ(c->pauserCam.Get(), camera);
}

TEST_F(GamePlayControllerTest, AFirstLevelBeforeTheMenuRanHasSoundAndMusicOff) {
  StartPlaying(1);
  // Absent keys read as 0, which means off for both sound and music.
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FALSE(music->enabled());
  // SoundMode and SoundMode1 are a pair, one shown for on and the other for off; the music pair
  // works the same way.
  EXPECT_FALSE(Active(c->SoundMode));
  EXPECT_TRUE(Active(c->SoundMode1));
  EXPECT_FALSE(Active(c->MusicMode));
  EXPECT_TRUE(Active(c->MusicMode1));
  // The sensitivity when none has been saved.
  EXPECT_FLOAT_EQ(look->sensitivity, 1.5f);
}

TEST_F(GamePlayControllerTest, SoundAndMusicOnFromTheStore) {
  PlayerPrefs::SetInt("Sound", 1);
  PlayerPrefs::SetInt("Music", 1);
  StartPlaying(1);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_TRUE(music->enabled());
  EXPECT_TRUE(Active(c->SoundMode));
  EXPECT_FALSE(Active(c->SoundMode1));
  c->OnMusicOff();
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
  EXPECT_FALSE(music->enabled());
  c->OnSoundOff();
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_TRUE(Active(c->SoundMode1));
}

// ---------------------------------------------------------------- fire mode

struct FireCase {
  int level;
  int stored;  // -1: absent
  // 1 fires automatically, 2 fires with the button.
  int fireType;
};

class FireModeAtStart : public LevelRig, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireModeAtStart, FollowsTheLevelAndTheStoredMode) {
  const FireCase& p = GetParam();
  if (p.stored >= 0) PlayerPrefs::SetInt("FireMode", p.stored);
  StartLevel(p.level);
  const bool automatic = p.fireType == 1;
  EXPECT_EQ(c->fireType, p.fireType);
  // The start writes the mode it settled on back to the store, so a stored 7 or an absent key
  // becomes 2.
  EXPECT_EQ(PlayerPrefs::GetInt("FireMode"), p.fireType);
  EXPECT_EQ(Active(c->fireButton), !automatic);
  EXPECT_EQ(Active(c->fireMode), automatic);
  EXPECT_EQ(Active(c->autoFireOn1), automatic);
  EXPECT_EQ(Active(c->fireMode1), !automatic);
  EXPECT_EQ(Active(c->autoFireOff1), !automatic);
  // The event is sent only for automatic fire, and its spelling has to match the name the
  // controller sends.
  EXPECT_EQ(Named("outo_fire"), automatic ? 1 : 0);
}

// Levels 1, 2, 3 and 5 use the button even with a stored 1. Levels 4, 6 and 12 follow the store,
// where only 1 means automatic and other values fall back to 2.
INSTANTIATE_TEST_SUITE_P(Levels, FireModeAtStart,
                         ::testing::Values(FireCase{1, 1, 2}, FireCase{2, 1, 2}, FireCase{3, 1, 2},
                                           FireCase{5, 1, 2}, FireCase{4, 1, 1}, FireCase{4, 2, 2},
                                           FireCase{4, 0, 2}, FireCase{6, 1, 1}, FireCase{6, 0, 2},
                                           FireCase{6, -1, 2}, FireCase{12, 7, 2}));

TEST_F(GamePlayControllerTest, FireOnRaisesTheTutorialFlagAndSwitchesToAutomatic) {
  StartPlaying(6);
  // The flag is static and may still be up from earlier, so it is lowered before the press.
  TutorialController::autoDetected = false;
  c->OnFireOn();
  EXPECT_TRUE(TutorialController::autoDetected.Get());
  EXPECT_EQ(c->fireType, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("FireMode"), 1);
  EXPECT_FALSE(Active(c->fireButton));
  EXPECT_TRUE(Active(c->autoFireOn1));
  // Exactly one: the level started with the button and had sent no such event.
  EXPECT_EQ(Named("outo_fire"), 1);
  c->OnFireOff();
  EXPECT_EQ(c->fireType, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("FireMode"), 2);
  EXPECT_TRUE(Active(c->fireButton));
  EXPECT_TRUE(Active(c->autoFireOff1));
  EXPECT_FALSE(Active(c->fireMode));
}

// ---------------------------------------------------------------- HUD and win check

TEST_F(GamePlayControllerTest, HudShowsHitPointsAndKills) {
  StartPlaying(3);
  player->hitPoints = 74.5f;  // halves round to even
  PlayerPrefs::SetInt("EnemyKilled", 2);
  Frames(1);
  EXPECT_EQ(c->hpText->text, "74/100");
  // The bar uses the unrounded hit points: 74.5 / 100 = 0.745, while the text shows 74.
  EXPECT_FLOAT_EQ(c->healthBar->fillAmount, 0.745f);
  EXPECT_EQ(c->enemiesCount->text, "2 / 3");
  player->maximumHitPoints = 100.5f;
  player->hitPoints = 75.0f;
  Frames(1);
  // The maximum keeps its fraction in the text; only the current hit points are rounded.
  EXPECT_EQ(c->hpText->text, "75/100.5");
}

// Two kills in one frame pass a target of one missing kill: the level is still won.
TEST_F(GamePlayControllerTest, KillsPastTheTargetStillWin) {
  StartPlaying(3);
  // The target of level 3 is 3, so 2 is one short, and the 4 set below skips over the exact value.
  PlayerPrefs::SetInt("EnemyKilled", 2);
  Frames(1);
  EXPECT_TRUE(c->allowUpdate);
  PlayerPrefs::SetInt("EnemyKilled", 4);
  Frames(1);
  EXPECT_FALSE(c->allowUpdate);
  // The win event goes out in the frame that detects the win, before the panel appears.
  EXPECT_EQ(Named("Level_Win_v42"), 1);
  Seconds(4.1f);
  EXPECT_TRUE(Active(c->winPanelFinal));
}

TEST_F(GamePlayControllerTest, WinKillsEveryLiveEnemyAndClearsTheFlagAt4Seconds) {
  StartPlaying(5);  // a group of 4
  const auto enemies = c->staticEnemies1[2]->GetComponentsInChildren<EnemyDamage>();
  ASSERT_EQ(enemies.size(), 4u);
  // Real kills, instead of writing the count, so the path from a dying enemy to the saved count is
  // covered too.
  EXPECT_EQ(platform::ai::KillLiveEnemies(4), 4);
  Frames(1);
  // Raised when the win starts and held for 4 s, so it is still up at 3.9 s and down at 4.1 s.
  EXPECT_TRUE(EnemyDamage::killAll.Get());
  Seconds(3.9f);
  EXPECT_TRUE(EnemyDamage::killAll.Get());
  Seconds(0.2f);
  EXPECT_FALSE(EnemyDamage::killAll.Get());
  EXPECT_EQ(PlayerPrefs::GetInt("GameWin"), 1);
}

TEST_F(GamePlayControllerTest, AKillAllFlagLeftRaisedByTheLastLevelDoesNotKillTheNextLevel) {
  // The flag is static, so it survives the change of level, and the start has to lower it before
  // the new enemies see it.
  EnemyDamage::killAll = true;  // the last level was left, paused, during its win wait
  StartPlaying(5);
  EXPECT_FALSE(EnemyDamage::killAll.Get());
  // Gives the enemies time to react, had the flag still been up.
  Frames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 0);
  for (auto* e : c->staticEnemies1[2]->GetComponentsInChildren<EnemyDamage>()) EXPECT_FALSE(e->dead);
}

TEST_F(GamePlayControllerTest, WinLabelShowsFrom2Point5To4Seconds) {
  StartPlaying(2);
  PlayerPrefs::SetInt("EnemyKilled", 2);
  Frames(1);  // the win starts in this frame
  EXPECT_FALSE(Active(c->miniMap));
  // The four steps land at 2.45, 2.55, 3.95 and 4.05 s after the win, on each side of the label's
  // start and end.
  Seconds(2.45f);
  EXPECT_FALSE(Active(c->winLabel));
  Seconds(0.1f);
  EXPECT_TRUE(Active(c->winLabel));
  Seconds(1.4f);
  EXPECT_TRUE(Active(c->winLabel));
  EXPECT_FALSE(Active(c->winPanelFinal));
  Seconds(0.1f);
  EXPECT_FALSE(Active(c->winLabel));
  EXPECT_TRUE(Active(c->winPanelFinal));
}

struct RewardCase {
  int level;
  int cash;
  int gold;
};

class WinReward : public LevelRig, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(WinReward, PaysByLevelAndUnlocksTheNext) {
  const RewardCase& p = GetParam();
  // The highest unlocked level equals the one played, which is the case where a win unlocks the
  // next.
  PlayerPrefs::SetInt("level", p.level);
  PlayerPrefs::SetInt("cash", 1000);
  PlayerPrefs::SetInt("gold", 10);
  WinLevel(p.level);
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000 + p.cash);
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 10 + p.gold);
  EXPECT_EQ(c->cashCount->text, std::to_string(p.cash));
  EXPECT_EQ(c->goldCount->text, std::to_string(p.gold));
  EXPECT_EQ(PlayerPrefs::GetInt("level"), p.level + 1);
}

// The rows fit 100 + 2 * level for cash and 5 + level / 5, in whole numbers, for gold: level 10
// pays 100 + 20 = 120 and 5 + 2 = 7.
INSTANTIATE_TEST_SUITE_P(Table, WinReward,
                         ::testing::Values(RewardCase{1, 102, 5}, RewardCase{10, 120, 7},
                                           RewardCase{30, 160, 11}));

// Saved values at the top of the int range: every sum stops there instead of overflowing.
TEST_F(GamePlayControllerTest, ARewardOnTopOfTheLargestSavedValuesSaturates) {
  PlayerPrefs::SetInt("level", INT_MAX);
  PlayerPrefs::SetInt("cash", INT_MAX - 5);
  PlayerPrefs::SetInt("gold", INT_MAX);
  WinLevel(INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), INT_MAX);
  // The reward itself passes the int range at this level, so it has to stop at the limit before it
  // is added to the saved cash.
  EXPECT_EQ(c->cashCount->text, std::to_string(INT_MAX));
  c->OnNext();
  // The next level number stays at the limit too, instead of wrapping to a negative level.
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount"), INT_MAX);
}

TEST_F(GamePlayControllerTest, AGrenadeFromTheSmallestSavedCountStaysThere) {
  PlayerPrefs::SetInt("gernade", INT_MIN);
  StartPlaying(6);
  // Set after the start, because the button checks this count in memory and not the saved one.
  // Taking one from the smallest int would overflow.
  c->totalGrenades = 1;  // the count read at the start lets one through
  c->OnGrenade();
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), INT_MIN);
}

TEST_F(GamePlayControllerTest, ReplayingAnOlderLevelPaysButUnlocksNothing) {
  // Level 8 is already unlocked. A win on level 3 must not lower that to 4, but it still pays 100
  // + 2 * 3 = 106.
  PlayerPrefs::SetInt("level", 8);
  WinLevel(3);
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 106);
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
}

struct FirstWinCase {
  int level;
  int sentBefore;  // the first-win key before the win
  int firstWinEvents;
  int plainEvents;
};

class FirstWinEvents : public LevelRig, public ::testing::WithParamInterface<FirstWinCase> {};

TEST_P(FirstWinEvents, OncePerLevel1To20) {
  const FirstWinCase& p = GetParam();
  // One key for each level, such as "level7TF"; once it is 1, the first-win event is not sent
  // again.
  const std::string key = "level" + std::to_string(p.level) + "TF";
  PlayerPrefs::SetInt(key, p.sentBefore);
  WinLevel(p.level);
  const std::string n = std::to_string(p.level);
  // The "_tf" event belongs to the first win of a level, while the plain one is sent on later wins
  // too.
  EXPECT_EQ(Named("game_end_" + n + "_tf"), p.firstWinEvents);
  EXPECT_EQ(Named("game_end_" + n), p.plainEvents);
  if (p.firstWinEvents > 0) {
    // The attribution token is looked up only when a first win is expected, since levels above 20
    // send no such event.
    EXPECT_EQ(Attributed(Settings::Get().FirstWinToken(p.level)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
  }
}

// Level 20 is the last to send either event. Level 7 appears twice, to show that a stored key
// stops only the first-win event.
INSTANTIATE_TEST_SUITE_P(Levels, FirstWinEvents,
                         ::testing::Values(FirstWinCase{1, 0, 1, 1}, FirstWinCase{7, 0, 1, 1},
                                           FirstWinCase{7, 1, 0, 1}, FirstWinCase{20, 0, 1, 1},
                                           FirstWinCase{21, 0, 0, 0}, FirstWinCase{30, 0, 0, 0}));

TEST_F(GamePlayControllerTest, TheFirstEverWinSendsItsOwnAttributionEventOnce) {
  // Level 21 is above the levels with first-win events, and the first-ever win must still be
  // reported there.
  WinLevel(21);
  const std::string& token = Settings::Get().FirstEverWinToken();
  EXPECT_EQ(Attributed(token), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Guide_Finish"), 1);
  // Cleared so that the count below covers only the second win, which is started directly on the
  // same controller.
  engine.sdk().events.Clear();
  c->WinConditions();
  Seconds(4.1f);
  EXPECT_EQ(Attributed(token), 0);
}

struct TutorialWinCase {
  int level;
  // The key "level" plus the number plus "T": -1 means the tutorial is done.
  int keyBefore;
  bool winTutoShown;
};

class TutorialKeyAtWin : public LevelRig, public ::testing::WithParamInterface<TutorialWinCase> {};

TEST_P(TutorialKeyAtWin, MarksTheTutorialDone) {
  const TutorialWinCase& p = GetParam();
  const std::string key = "level" + std::to_string(p.level) + "T";
  PlayerPrefs::SetInt(key, p.keyBefore);
  StartPlaying(p.level);
  c->winTuto->SetActive(true);  // a tutorial shows its hint during the level
  PlayerPrefs::SetInt("EnemyKilled", c->totalEnemiesToKill);
  Frames(1);
  Seconds(4.1f);
  EXPECT_EQ(Active(c->winTuto), p.winTutoShown);
  // Only levels 1 to 5 have their tutorial marked as done by a win; above that the key is left as
  // it was.
  if (p.level <= 5)
    EXPECT_EQ(PlayerPrefs::GetInt(key), -1);
  else
    EXPECT_EQ(PlayerPrefs::GetInt(key), p.keyBefore);
}

// The hint stays up only on a level with an unfinished tutorial. A stored -1 hides it, and so does
// level 6, which has none.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialKeyAtWin,
                         ::testing::Values(TutorialWinCase{2, 0, true}, TutorialWinCase{2, -1, false},
                                           TutorialWinCase{6, 0, false}));

TEST_F(GamePlayControllerTest, AdsAfterTheWinOnlyAboveLevel5) {
  PlayerPrefs::SetInt("level", 5);
  WinLevel(5);
  EXPECT_TRUE(engine.sdk().ads.Shows().empty());
  // Level 5 is the last one without ads, so neither an ad nor a banner may appear.
  EXPECT_FALSE(engine.sdk().ads.Banner().has_value());
}

TEST_F(GamePlayControllerTest, AWinAboveLevel5ShowsAnInterstitialAndABottomBanner) {
  PlayerPrefs::SetInt("level", 6);
  WinLevel(6);
  const auto& requests = engine.sdk().ads.Requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                          [](const auto& r) { return r.format == platform::sdk::AdFormat::Interstitial; }));
  ASSERT_TRUE(engine.sdk().ads.Banner().has_value());
  EXPECT_EQ(engine.sdk().ads.Banner()->anchor, 5);
  // The win pulls the far clip in to 10, as pausing and dying do.
  EXPECT_FLOAT_EQ(camera->farClipPlane, 10.0f);
}

// ---------------------------------------------------------------- loss and revive

struct LoseTutoCase {
  int level;
  int tutorialKey;
  bool hidden;
};

class DeathHint : public LevelRig, public ::testing::WithParamInterface<LoseTutoCase> {};

TEST_P(DeathHint, HidesTheLoseHintOnceTheTutorialIsDone) {
  const LoseTutoCase& p = GetParam();
  // Level 0 has no tutorial key, so none is written.
  if (p.level >= 1) PlayerPrefs::SetInt("level" + std::to_string(p.level) + "T", p.tutorialKey);
  StartPlaying(p.level);
  player->SetHitPoints(0.0f);
  Frames(1);
  // The hint starts out visible; the controller only ever has to hide it.
  EXPECT_EQ(Active(c->loseTuto), !p.hidden);
  EXPECT_TRUE(Active(c->loseLabel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The static flag is lowered again in the frame that shows the lose screen, so one death is
  // handled once.
  EXPECT_FALSE(PlayerController::dead.Get());
}

// Level 3 shows the hint until its key is -1, level 6 hides it whatever the key, and level 0
// leaves it as it was.
INSTANTIATE_TEST_SUITE_P(Levels, DeathHint,
                         ::testing::Values(LoseTutoCase{3, 0, false}, LoseTutoCase{3, -1, true},
                                           LoseTutoCase{6, 0, true}, LoseTutoCase{0, 0, false}));

TEST_F(GamePlayControllerTest, ReviveRestores100HitPointsWhateverTheMaximum) {
  StartPlaying(7);
  // Long enough for the camera to be found, without which the far clip would not change.
  Seconds(2.0f);
  player->maximumHitPoints = 150.0f;
  // Below zero counts as dead just as zero does.
  player->SetHitPoints(-20.0f);
  Frames(1);
  EXPECT_TRUE(Active(c->loseLabel));
  EXPECT_FALSE(Active(c->miniMap));
  EXPECT_FLOAT_EQ(camera->farClipPlane, 10.0f);
  c->OnRevive();
  // A fixed 100, neither the maximum of 150 nor 100 added to the -20.
  EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("GameLose"), 0);
  EXPECT_FALSE(Active(c->loseLabel));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The revive raises the flag for a single frame, long enough to clear the enemies around the
  // player.
  EXPECT_TRUE(EnemyDamage::killAll.Get());
  Frames(1);
  EXPECT_FALSE(EnemyDamage::killAll.Get());
  EXPECT_FLOAT_EQ(camera->farClipPlane, 500.0f);
  EXPECT_TRUE(Active(c->miniMap));
  // The kill-all flag of the revive took the live group with it.
  for (auto* enemy : c->staticEnemies1[3]->GetComponentsInChildren<EnemyDamage>()) EXPECT_TRUE(enemy->dead);
  // One lose screen per death: staying alive does not bring it back.
  Frames(2);
  EXPECT_FALSE(Active(c->loseLabel));
}

TEST_F(GamePlayControllerTest, EveryReviveButtonRevives) {
  StartPlaying(8);
  for (int i = 0; i < 3; ++i) {
    player->SetHitPoints(0.0f);
    Frames(1);
    // Stops the test if the lose screen did not come up for this death, since the later checks
    // would otherwise prove nothing.
    ASSERT_TRUE(Active(c->loseLabel));
    if (i == 0) c->OnRevive();
    // The zone name makes no difference to the revive.
    if (i == 1) c->ShowAD("any zone");
    if (i == 2) c->AdCallbackhanler();
    // Lets the frame after the revive run, so the next round starts from normal play.
    Frames(1);
    EXPECT_FALSE(Active(c->loseLabel)) << i;
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
  }
}

// ---------------------------------------------------------------- pause

TEST_F(GamePlayControllerTest, PauseAndResumeWithTheFarClip) {
  PlayerPrefs::SetInt("Sound", 0);
  StartPlaying(6);
  Seconds(2.0f);
  c->OnPause();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_TRUE(Active(c->pausePanel));
  EXPECT_FALSE(Active(c->pauseTuto));
  EXPECT_FALSE(Active(c->miniMap));
  EXPECT_FALSE(Active(c->gamePlayTuto));
  // The view is cut to 10 while the panel is open and goes back to 500 on resume.
  EXPECT_FLOAT_EQ(camera->farClipPlane, 10.0f);
  c->OnResume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);  // even with "Sound" = 0
  EXPECT_FALSE(Active(c->pausePanel));
  EXPECT_TRUE(Active(c->miniMap));
  EXPECT_TRUE(Active(c->gamePlayTuto));
  EXPECT_FLOAT_EQ(camera->farClipPlane, 500.0f);
}

TEST_F(GamePlayControllerTest, PauseBeforeTheCameraIsFoundLeavesTheFarClip) {
  StartPlaying(6);
  // A value that neither pause (10) nor resume (500) writes, so a change would show. The camera is
  // not known yet, as 2 s have not passed.
  camera->farClipPlane = 777.0f;
  c->OnPause();
  EXPECT_FLOAT_EQ(camera->farClipPlane, 777.0f);
  c->OnResume();
  EXPECT_FLOAT_EQ(camera->farClipPlane, 777.0f);
}

TEST_F(GamePlayControllerTest, PausedTimeStandsStill) {
  StartPlaying(6);
  c->OnPause();
  const float before = Time::time();
  // Real frames go by, but at time scale 0 they add nothing to game time, so the cooldowns stand
  // still as well.
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(Time::time(), before);
}

struct PauseOutCase {
  int level;
  int tutorialKey;
  bool hintStays;
};

class PauseOut : public LevelRig, public ::testing::WithParamInterface<PauseOutCase> {};

TEST_P(PauseOut, KeepsThePauseHintOnAnUnfinishedTutorial) {
  const PauseOutCase& p = GetParam();
  PlayerPrefs::SetInt("level" + std::to_string(p.level) + "T", p.tutorialKey);
  StartPlaying(p.level);
  // Unlike OnPause, this way of pausing can leave the tutorial's pause hint on screen.
  c->OnPauseOut();
  EXPECT_EQ(Active(c->pauseTuto), p.hintStays);
  EXPECT_TRUE(Active(c->pausePanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The hint stays only for level 2 with its tutorial unfinished; a stored -1 hides it, and so does
// level 9, which is above the tutorial levels.
INSTANTIATE_TEST_SUITE_P(Levels, PauseOut,
                         ::testing::Values(PauseOutCase{2, 0, true}, PauseOutCase{2, -1, false},
                                           PauseOutCase{9, 0, false}));

// ---------------------------------------------------------------- grenade and injection

TEST_F(GamePlayControllerTest, GrenadeSpendsOneAndCoolsDownFor3Seconds) {
  PlayerPrefs::SetInt("gernade", 2);
  StartPlaying(6);
  c->OnGrenade();
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 1);
  EXPECT_EQ(c->totalGrenades, 1);
  EXPECT_EQ(c->grenadeText->text, "1");
  // A request flag: the button raises it, and the input bridge takes it and lowers it in the next
  // frame.
  EXPECT_TRUE(c->grenade);
  Frames(1);  // the input bridge takes the request
  EXPECT_FALSE(c->grenade);
  EXPECT_TRUE(input->throwGrenadePressed);
  c->OnGrenade();
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 1);  // cooling down
  // With the frame above this is just under 3 s, so the press is still refused; 0.2 s more ends
  // the cooldown.
  Seconds(2.9f);
  c->OnGrenade();
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 1);
  Seconds(0.2f);
  c->OnGrenade();
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 0);
  Seconds(3.1f);
  c->OnGrenade();  // none left
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 0);
  // With none left the request is not raised at all, so nothing would be thrown.
  EXPECT_FALSE(c->grenade);
}

TEST_F(GamePlayControllerTest, InjectionHealsAndRunsBulletTimeFor4GameSeconds) {
  PlayerPrefs::SetInt("health", 1);
  StartPlaying(6);
  player->hitPoints = 40.0f;
  c->OnInjection();
  EXPECT_EQ(PlayerPrefs::GetInt("health"), 0);
  EXPECT_EQ(c->injectionText->text, "0");
  // The press only asks for healing; the player heals over the following frames, from 40 to 45 in
  // the first one.
  EXPECT_TRUE(player->healRequest);
  EXPECT_TRUE(tint->enabled());
  Frames(1);
  EXPECT_FALSE(c->injection);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(player->hitPoints, 45.0f);
  // 4 s of game time at half speed are 8 s of real time.
  Seconds(7.8f);
  EXPECT_TRUE(tint->enabled());
  EXPECT_FALSE(c->allowInjection);
  Seconds(0.3f);
  EXPECT_FALSE(tint->enabled());
  EXPECT_TRUE(c->allowInjection);
  // The end of the effect has to restore normal speed along with turning off the tint and allowing
  // the next injection.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
  c->OnInjection();  // none left
  EXPECT_FALSE(c->injection);
}

TEST_F(GamePlayControllerTest, InjectionIgnoredWhileCoolingDown) {
  PlayerPrefs::SetInt("health", 5);
  StartPlaying(6);
  c->OnInjection();
  Frames(1);
  c->OnInjection();
  // One spent out of five: the second press takes nothing and raises no new request.
  EXPECT_EQ(PlayerPrefs::GetInt("health"), 4);
  EXPECT_FALSE(c->injection);
}

// ---------------------------------------------------------------- leaving

struct NextCase {
  int level;
  // The draw runs from 0 up to but not including this number.
  int bound;  // 0: no draw
};

class NextLevel : public LevelRig, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, StoresTheHandOverAndDrawsTheMissionSizeFromLevel11) {
  const NextCase& p = GetParam();
  PlayerPrefs::SetInt("TotalMission", 3);
  PlayerPrefs::SetInt("FireMode", 2);
  StartPlaying(p.level);
  const int collections = engine.os().app.GarbageCollections();
  // The highest draw shows the upper edge: with a bound of 5 the stored size is 4.
  engine.random().ForceNext(0.999);  // the top of the range
  c->OnNext();
  EXPECT_EQ(PlayerPrefs::GetInt("InGame"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("InGame1"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount"), p.level + 1);
  EXPECT_TRUE(Active(c->loadingScreen));
  // Leaving runs one garbage collection, counted against the number read before the call.
  EXPECT_EQ(engine.os().app.GarbageCollections(), collections + 1);
  EXPECT_TRUE(engine.SceneLoadPending());
  EXPECT_TRUE(Logged("OnNext!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
  if (p.bound > 0) {
    EXPECT_EQ(c->random, p.bound);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalMission"), p.bound - 1);
  } else {
    // Up to level 10 the stored size is left alone.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalMission"), 3);
  }
  // Leaving level 5 stores automatic fire, which level 6 then takes from the store.
  EXPECT_EQ(PlayerPrefs::GetInt("FireMode"), p.level == 5 ? 1 : 2);
}

// The bounds change after levels 10, 20 and 30. The largest, 7, draws 0 to 6, which matches the
// seven groups that exist.
INSTANTIATE_TEST_SUITE_P(Levels, NextLevel,
                         ::testing::Values(NextCase{4, 0}, NextCase{5, 0}, NextCase{10, 0}, NextCase{11, 5},
                                           NextCase{20, 5}, NextCase{21, 6}, NextCase{30, 6},
                                           NextCase{31, 7}));

TEST_F(GamePlayControllerTest, TheDrawnMissionSizeStartsAt0) {
  StartPlaying(15);
  // The lower end of the draw, the counterpart of the 0.999 above.
  engine.random().ForceNext(0.0);
  c->OnNext();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMission"), 0);
}

TEST_F(GamePlayControllerTest, RestartAndMainMenuLoadTheMenuScene) {
  StartPlaying(3);
  c->OnRestart();
  EXPECT_EQ(PlayerPrefs::GetInt("InGame"), 1);
  EXPECT_TRUE(Active(c->loadingScreen));
  EXPECT_TRUE(engine.SceneLoadPending());
  // Both results of the restart are undone, so the checks below can only pass through OnMainMenu.
  c->loadingScreen->SetActive(false);
  PlayerPrefs::SetInt("InGame", 0);
  c->OnMainMenu();
  // A restart asks for the level again with "InGame" at 1, while the main menu leaves the key at
  // 0.
  EXPECT_EQ(PlayerPrefs::GetInt("InGame"), 0);
  EXPECT_TRUE(Active(c->loadingScreen));
}

TEST_F(GamePlayControllerTest, LeavingALevelAbove5RemovesTheBanner) {
  StartPlaying(6);
  platform::sdk::SimulatedAdMediation& ads = engine.sdk().ads;
  // The banner is placed by hand, since no level is won here to bring it up.
  ads.CreateNativeBanner(AdConfig::Instance()->networkNativeUnitId, 5, "", "");
  c->OnMainMenu();
  EXPECT_FALSE(ads.Banner().has_value());
}

// ---------------------------------------------------------------- rate-us panel

TEST_F(GamePlayControllerTest, RateUsPanel) {
  StartPlaying(6);
  c->rateUsPanel->SetActive(true);
  c->OnStar2();
  EXPECT_TRUE(Active(c->thanks));
  // A low rating only thanks the player and does not open the store page.
  EXPECT_TRUE(engine.os().links.Opened().empty());
  c->OnStar5();
  c->OnRate();
  // Two entries, one from the fifth star and one from the rate button.
  EXPECT_EQ(engine.os().links.Opened(),
            (std::vector<std::string>{Settings::Get().StorePage(), Settings::Get().StorePage()}));
  c->OnThanks();
  EXPECT_FALSE(Active(c->rateUsPanel));
}

TEST_F(GamePlayControllerTest, TheFirstControllerIsTheRegisteredOne) {
  StartPlaying(6);
  EXPECT_EQ(GamePlay_Controller::m_Instance->Get(), c);
  GameObject& other = Make("GameUI2");
  // A second controller in the same scene must leave the registered one in place, even after its
  // own first frame.
  auto& second = other.AddComponent<GamePlay_Controller>();
  Frames(1);
  EXPECT_EQ(GamePlay_Controller::m_Instance->Get(), c);
  EXPECT_NE(&second, c);
}

}  // namespace
}  // namespace gz::test
