// The chapter-layout level controller: its level table, the win's stars and rewards, the star gate
// on "next", and the rate-us panel.
#include "level/GameController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/CountDown.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/PlayerController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/RenderSettings.h"
#include "platform/ui/Widgets.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
using platform::engine::PlayerPrefs;
using platform::engine::Ref;

class GameControllerTest : public SceneFixture {
 protected:
  // Objects start inactive by default, so one found active later was switched on by the
  // controller.
  GameObject& Obj(std::string_view name, bool active = false) {
    GameObject& g = Make(name);
    g.SetActive(active);
    return g;
  }
  Ref<platform::ui::Text> Text(std::string_view name) {
    return &Make(name).AddComponent<platform::ui::Text>();
  }

  // The controller with every object it switches, and a player at full health; runs the start.
  GameController& Start(int level) {
    // The level must be stored before the frame at the end of this method, because the controller
    // sets its level up in that frame.
    PlayerPrefs::SetInt("LevelCount", level);
    GameObject& p = Make("Player");
    p.tag = "Player";
    player = &p.AddComponent<platform::fps::PlayerController>();
    c = &Make("GameUI").AddComponent<GameController>();
    c->chapter1 = &Obj("chapter1");
    c->chapter2 = &Obj("chapter2");
    c->chapter3 = &Obj("chapter3");
    // Five start points per chapter, matching the start indexes 0 to 4 in the table rows.
    for (auto* starts : {&c->Player1, &c->Player2, &c->Player3})
      for (int i = 0; i < 5; ++i) starts->emplace_back(&Obj("start"));
    for (auto* block :
         {&c->roadblock1, &c->roadblock2, &c->blockC2_1, &c->blockC2_2, &c->blockC2_3, &c->blockC2_4,
          &c->blockC3_1, &c->blockC3_2, &c->blockC3_3, &c->blockC3_4, &c->blockC3_5})
      *block = &Obj("block");
    c->day = &platform::media::Material::Create("Skybox", "day");
    c->night = &platform::media::Material::Create("Skybox", "night");
    c->spawner = &Obj("spawner");
    for (auto* panel : {&c->pausePanell, &c->webPause, &c->winPanel, &c->rateU, &c->sensPanel, &c->tapStart,
                        &c->loadingText, &c->star1, &c->star2, &c->star3})
      *panel = &Obj("panel");
    c->InGameUI = &Obj("InGameUI", true);
    for (auto* text : {&c->numberEnemies, &c->grenadeCount, &c->healthCount, &c->mission1, &c->mission2,
                       &c->mission3, &c->cash, &c->gold})
      *text = Text("text");
    // Runs the set-up only now, when every reference is filled in. Preferences that the set-up
    // should see must be written before Start is called.
    Frames(1);
    return *c;
  }
  // Stores the kill count and runs one frame, in which the controller compares it with the level's
  // target. A count below the target starts nothing. Health, time and head shots must be set
  // beforehand, since the stars are decided in this same frame; the panels follow seconds later.
  void Win(int kills) {
    PlayerPrefs::SetInt("EnemyKilled", kills);
    Frames(1);
  }
  // Adds up the saved star keys of the levels from first to last, both included; a full level
  // gives 3.
  static int Stars(int from, int to) {
    int sum = 0;
    for (int l = from; l <= to; ++l)
      for (int s = 1; s <= 3; ++s)
        sum += PlayerPrefs::GetInt("L" + std::to_string(l) + "S" + std::to_string(s));
    return sum;
  }
  // Fills stars in order, three to a level, from the given level on. With from 11 and count 22,
  // levels 11 to 17 are full and the last star, i = 21, is L18S1.
  static void SetStars(int from, int count) {
    for (int i = 0; i < count; ++i)
      PlayerPrefs::SetInt("L" + std::to_string(from + i / 3) + "S" + std::to_string(i % 3 + 1), 1);
  }

  GameController* c = nullptr;
  platform::fps::PlayerController* player = nullptr;
};

// One level's expected set-up and reward. The start is a 0-based index into the chapter's own
// list, while the chapter counts from 1. Amounts paid and texts shown are separate columns because
// they differ: level 1 adds 100 cash and 1 gold but shows "150" and "5".
struct TableCase {
  int level;
  int chapter;  // 1-3
  bool night;
  int start;
  std::string_view block;
  int target;
  std::string_view mission2, mission3;
  int cash;
  std::string_view cashText;
  int gold;
  std::string_view goldText;
};

class ChapterTable : public GameControllerTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ChapterTable, SetsUpAndPaysTheLevelsRow) {
  const TableCase& t = GetParam();
  Start(t.level);
  const Ref<GameObject>* chapters[] = {&c->chapter1, &c->chapter2, &c->chapter3};
  for (int i = 0; i < 3; ++i) EXPECT_EQ((*chapters[i])->activeSelf(), i + 1 == t.chapter) << i;
  EXPECT_EQ(platform::media::RenderSettings::skybox.Get().Get(), (t.night ? c->night : c->day).Get());
  const std::vector<Ref<GameObject>>* starts[] = {&c->Player1, &c->Player2, &c->Player3};
  // Only the start list of the row's own chapter is looked at, and exactly one of its points may
  // be on.
  for (int i = 0; i < 5; ++i) EXPECT_EQ((*starts[t.chapter - 1])[i]->activeSelf(), i == t.start) << i;
  const std::pair<std::string_view, const Ref<GameObject>*> blocks[] = {
      {"roadblock1", &c->roadblock1}, {"roadblock2", &c->roadblock2}, {"blockC2_1", &c->blockC2_1},
      {"blockC2_2", &c->blockC2_2},   {"blockC2_3", &c->blockC2_3},   {"blockC2_4", &c->blockC2_4},
      {"blockC3_1", &c->blockC3_1},   {"blockC3_2", &c->blockC3_2},   {"blockC3_3", &c->blockC3_3},
      {"blockC3_4", &c->blockC3_4},   {"blockC3_5", &c->blockC3_5}};
  // Comparing by name over all eleven blocks proves both that the row's block is on and that the
  // others stayed off.
  for (const auto& [name, block] : blocks) EXPECT_EQ((*block)->activeSelf(), name == t.block) << name;
  EXPECT_EQ(PlayerPrefs::GetInt("TotalEnemies"), t.target);
  EXPECT_EQ(c->mission1->text, "Mission Complete");
  EXPECT_EQ(c->mission2->text, t.mission2);
  EXPECT_EQ(c->mission3->text, t.mission3);
  EXPECT_TRUE(c->spawner->activeSelf());  // at the end of the first frame

  // Known balances let the checks below see the exact amount added, apart from anything granted at
  // the start.
  PlayerPrefs::SetInt("cash", 1000);
  PlayerPrefs::SetInt("gold", 10);
  Win(t.target - 1);
  // The flag stays true until the win begins, so one kill short of the target must leave it alone.
  EXPECT_TRUE(c->once);
  Win(t.target);
  EXPECT_FALSE(c->once);
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000 + t.cash);
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 10 + t.gold);
  EXPECT_EQ(c->cash->text, t.cashText);
  EXPECT_EQ(c->gold->text, t.goldText);
  // Winning sets this key for levels below 30; level 30, the last row, leaves it at 0.
  EXPECT_EQ(PlayerPrefs::GetInt("level" + std::to_string(t.level)), t.level < 30 ? 1 : 0);
  EXPECT_EQ(PlayerPrefs::GetInt("L" + std::to_string(t.level) + "S1"), 1);
}

// The rows cover all three chapters, both skies and the table's two ends, levels 1 and 30.
INSTANTIATE_TEST_SUITE_P(
    Sample, ChapterTable,
    ::testing::Values(
        TableCase{1, 2, true, 0, "blockC2_1", 8, "Target Time->4:30", "Over 60% HP", 100, "150", 1, "5"},
        TableCase{2, 1, false, 0, "roadblock1", 8, "Over 60% HP", "3 HeadShots", 120, "170", 1, "7"},
        TableCase{9, 3, true, 0, "blockC3_1", 12, "Target Time->2:30", "5 HeadShots", 240, "240", 4, "21"},
        TableCase{17, 3, true, 1, "blockC3_2", 18, "5 HeadShots", "Over 35% HP", 320, "320", 7, "36"},
        TableCase{18, 1, true, 2, "roadblock2", 14, "Target Time->02:30", "5 HeadShots", 330, "330", 7, "38"},
        TableCase{24, 2, false, 4, "blockC2_2", 19, "Target Time->2:00", "Over 30% HP", 390, "390", 10, "50"},
        TableCase{30, 3, true, 4, "blockC3_5", 27, "Target Time->3:30", "Over 20% HP", 500, "500", 15,
                  "70"}));

TEST_F(GameControllerTest, StarsFollowHealthHeadShotsAndLevel1sTime) {
  Start(1);
  // Just under level 1's "Over 60% HP", so the third star must be missed.
  player->hitPoints = 59.0f;
  PlayerPrefs::SetInt("Time", 300);
  CountDown::timeLeft = 30.0f;  // 270 s used: the time star's bound
  Win(8);
  EXPECT_EQ(PlayerPrefs::GetFloat("PlayerHealth"), 59.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("star3"), 0);
  // 300 - 30 = 270 s is exactly the 4:30 target, so the bound itself still earns the star.
  EXPECT_EQ(PlayerPrefs::GetInt("L1S2"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("star2"), 1);
  // The panel and first star are up by 2.1 s and the second star by 2.6 s. The third stays hidden
  // because it was not earned.
  Seconds(2.1f);
  EXPECT_TRUE(c->winPanel->activeSelf());
  EXPECT_TRUE(c->star1->activeSelf());
  EXPECT_FALSE(c->InGameUI->activeSelf());
  Seconds(0.5f);
  EXPECT_TRUE(c->star2->activeSelf());
  EXPECT_FALSE(c->star3->activeSelf());
}

TEST_F(GameControllerTest, AWinWithNoHealthKeysEarnsNoHealthStar) {
  Start(7);
  player->hitPoints = 0.0f;
  player->maximumHitPoints = 0.0f;  // 0 / 0: not a number
  PlayerPrefs::SetInt("HeadShots", 3);
  Win(10);
  // Comparisons with a NaN are false, so the health star is refused without a special case, while
  // the head shot star is still earned.
  EXPECT_TRUE(std::isnan(c->healthP));
  EXPECT_EQ(PlayerPrefs::GetInt("L7S2"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("L7S3"), 1);
  Seconds(3.1f);
  EXPECT_TRUE(c->star3->activeSelf());
  Seconds(1.1f);
  EXPECT_EQ(platform::media::AudioListener::volume(), 0.0f);
}

TEST_F(GameControllerTest, StarsOfAnEarlierWinStay) {
  PlayerPrefs::SetInt("L4S2", 1);
  PlayerPrefs::SetInt("L4S3", 1);
  Start(4);
  player->hitPoints = 10.0f;
  Win(8);
  // The first star comes from this win and the other two from the keys set above, which a poorer
  // win must not clear.
  EXPECT_EQ(Stars(4, 4), 3);
  // This key tells of the current win only, unlike L4S2, which keeps the best result.
  EXPECT_EQ(PlayerPrefs::GetInt("star2"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 170);  // paid again
}

TEST_F(GameControllerTest, TheWinStartsOnceAndALevelOutsideTheTableNeverWinsAtOnce) {
  Start(31);
  EXPECT_FALSE(c->chapter1->activeSelf() || c->chapter2->activeSelf() || c->chapter3->activeSelf());
  // No kills are recorded, and further frames must not take the missing row for a target already
  // reached.
  Frames(3);
  EXPECT_TRUE(c->once);
  EXPECT_EQ(c->mission1->text, "");
}

struct GateCase {
  int level;
  int earlierStars;  // over the gate's ten levels
  int nextLevel;     // 0: back to the menu without moving on
};

// Levels 10 to 19 need 22 stars and levels 20 to 29 need 23, so the cases sit on either side of
// each bound. Level 9 has no gate and passes with none.
class StarGate : public GameControllerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StarGate, NextMovesOnOnlyWithEnoughStars) {
  const GateCase& g = GetParam();
  // The gate counts an earlier block of ten levels: from level 1 for levels below 20, from level
  // 11 otherwise.
  SetStars(g.level < 20 ? 1 : 11, g.earlierStars);
  Start(g.level);
  c->OnWinNext();
  // A scene load is asked for whether or not the gate opens, so only the preferences below tell
  // the two outcomes apart.
  EXPECT_TRUE(engine.SceneLoadPending());
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount"), g.nextLevel ? g.nextLevel : g.level);
  // A closed gate sets InGameL and leaves InGame at 0; an open one does the reverse.
  EXPECT_EQ(PlayerPrefs::GetInt("InGameL"), g.nextLevel ? 0 : 1);
  EXPECT_EQ(PlayerPrefs::GetInt("InGame"), g.nextLevel ? 1 : 0);
  EXPECT_EQ(platform::media::AudioListener::volume(), 0.0f);
  if (g.level >= 10 && g.level < 30) {
    EXPECT_EQ(c->totalStarsC1, g.earlierStars);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, StarGate,
                         ::testing::Values(GateCase{9, 0, 10}, GateCase{10, 21, 0}, GateCase{10, 22, 11},
                                           GateCase{19, 21, 0}, GateCase{19, 30, 20}, GateCase{20, 22, 0},
                                           GateCase{20, 23, 21}, GateCase{29, 22, 0}, GateCase{29, 23, 30}));

TEST_F(GameControllerTest, Level30sNextGoesToTheMenuWithoutMarkingAnything) {
  Start(30);
  c->OnWinNext();
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount"), 30);
  // Unlike a closed star gate, which also keeps the level but sets this key to 1.
  EXPECT_EQ(PlayerPrefs::GetInt("InGameL"), 0);
  EXPECT_TRUE(engine.SceneLoadPending());
}

struct RateCase {
  int level;
  int rated;
  bool shown;
};

class RateUs : public GameControllerTest, public ::testing::WithParamInterface<RateCase> {};

// Level 3 asks only while "rated" is 0. Levels such as 5 and 8 ask even when it is already 1, and
// levels 4 and 29 do not ask even at 0.
TEST_P(RateUs, OpensOnItsLevelsAndOnLevel3UntilRated) {
  const RateCase& k = GetParam();
  PlayerPrefs::SetInt("rated", k.rated);
  Start(k.level);
  // Start has stored the level's own target, so reading it back wins any level without repeating
  // the table.
  Win(PlayerPrefs::GetInt("TotalEnemies"));
  Seconds(1.9f);
  EXPECT_FALSE(c->rateU->activeSelf());
  // Brings the time since the win to 2.1 s, just past the 2 s delay before the panel.
  Seconds(0.2f);
  EXPECT_EQ(c->rateU->activeSelf(), k.shown);
  // Showing the panel is enough to mark the game as rated; otherwise the stored value is
  // untouched.
  EXPECT_EQ(PlayerPrefs::GetInt("rated"), k.shown ? 1 : k.rated);
}

INSTANTIATE_TEST_SUITE_P(Levels, RateUs,
                         ::testing::Values(RateCase{3, 0, true}, RateCase{3, 1, false}, RateCase{4, 0, false},
                                           RateCase{5, 1, true}, RateCase{8, 1, true}, RateCase{12, 1, true},
                                           RateCase{16, 1, true}, RateCase{22, 1, true},
                                           RateCase{28, 1, true}, RateCase{29, 0, false}));

TEST_F(GameControllerTest, ConsumablesNeedACountAndTheGrenadeWaits) {
  // OnGernade spends this key, not "grenade", which gets its own grant of 10 below.
  PlayerPrefs::SetInt("gernade", 2);
  Start(2);
  EXPECT_EQ(PlayerPrefs::GetInt("health"), 5);  // first-start grant
  EXPECT_EQ(PlayerPrefs::GetInt("grenade"), 10);
  c->OnGernade();
  c->OnGernade();  // within the 2 s wait
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 1);
  Seconds(2.1f);
  c->OnGernade();
  c->OnGernade();
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 0);
  Seconds(2.1f);
  // The wait is over here, so it is the empty count that stops the throw and keeps the key from
  // going negative.
  c->OnGernade();
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 0);
  // Six uses against a grant of five: there is no wait between them, and the sixth must leave the
  // count at 0.
  for (int i = 0; i < 6; ++i) c->OnHealth();
  EXPECT_EQ(PlayerPrefs::GetInt("health"), 0);
}

}  // namespace
}  // namespace gz::test
