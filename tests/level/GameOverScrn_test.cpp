/*
 * Drives the level result screen through stored preferences and substituted mission records, then
 * reads back the totals, texts and panel states it produced. Every case but the last goes through
 * Screen, which stores the level, wires a panel and runs one frame, so the "Missions" override and
 * the saved tallies have to be in place before that call. The last case builds an engine of its
 * own with a data folder, because it looks at a file on disk.
 */
#include "level/GameOverScrn.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;

// The rewards differ between the two records and between the three tiers, so a wrong record or
// tier shows in the number itself: 110 can only be cash3 of the second record, 21 only xp2 of the
// first.
constexpr const char* kTwoRecords =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Missions>"
    "<Mission><objective>o</objective><mission1>A1</mission1><mission2>A2</mission2><mission3>A3</mission3>"
    "<clear1>1</clear1><clear2>1</clear2><clear3>1</clear3><xp1>31</xp1><xp2>21</xp2><xp3>11</xp3>"
    "<cash1>300</cash1><cash2>200</cash2><cash3>100</cash3></Mission>"
    "<Mission><objective>o</objective><mission1>B1</mission1><mission2>B2</mission2><mission3>B3</mission3>"
    "<clear1>1</clear1><clear2>1</clear2><clear3>1</clear3><xp1>32</xp1><xp2>22</xp2><xp3>12</xp3>"
    "<cash1>310</cash1><cash2>210</cash2><cash3>110</cash3></Mission></Missions>";

class GameOverScrnTest : public SceneFixture {
 protected:
  // Overrides are set through static calls rather than on a fixture object, so they are dropped
  // here, where a failed assertion cannot skip the clean-up.
  ~GameOverScrnTest() override { engine::Resources::ClearOverrides(); }

  // The result screen of `level`, started.
  GameOverScrn& Screen(int level, int missionsCompleted) {
    // Stored before the component is created, so the screen finds the level from its first
    // callback on.
    PlayerPrefs::SetInt("LevelCount", level);
    auto& root = Make("winPanel");
    auto& s = root.AddComponent<GameOverScrn>();
    s.missionsCompleted = missionsCompleted;
    s.winPanel = engine::Ref<engine::GameObject>(&root);
    for (auto* field : {&s.xpPoints, &s.cashPoints, &s.mission1, &s.mission2, &s.mission3, &s.cash1, &s.cash2,
                        &s.cash3, &s.xp1, &s.xp2, &s.xp3})
      *field = engine::Ref<platform::ui::Text>(&Make("text", &root).AddComponent<platform::ui::Text>());
    for (auto* field : {&s.continueMissions, &s.skipButt, &s.watchVid, &s.label}) {
      auto& g = Make("part", &root);
      // This compares member addresses: only continueMissions starts hidden, which lets the
      // Buttons case see it appear while the other three vanish.
      g.SetActive(field != &s.continueMissions);
      *field = engine::Ref<engine::GameObject>(&g);
    }
    // A marker for untouched text: a case that still reads "-" afterwards knows that no mission
    // line was written.
    s.mission1->text = "-";
    Frames(1);
    return s;
  }
};

struct TotalCase {
  int completed;
  int cash;
  int xp;
};

class Totals : public GameOverScrnTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(Totals, AddTheStoredTalliesToTheMissionsDone) {
  engine::Resources::Override("Missions", kTwoRecords);
  PlayerPrefs::SetInt("Cash", 50);
  PlayerPrefs::SetInt("XpPoints", 7);
  GameOverScrn& s = Screen(2, GetParam().completed);
  EXPECT_EQ(s.totalCash, GetParam().cash);
  EXPECT_EQ(s.totalXp, GetParam().xp);
  EXPECT_EQ(s.cashPoints->text, std::to_string(GetParam().cash));
  EXPECT_EQ(s.xpPoints->text, std::to_string(GetParam().xp));
}

// Level 2 takes the second record, and the count of missions done picks the tier from the bottom:
// one adds cash3 and xp3, 50 + 110 = 160 and 7 + 12 = 19, while three add cash1 and xp1. Counts
// outside 1 to 3 leave the tallies as they were.
INSTANTIATE_TEST_SUITE_P(MissionsCompleted, Totals,
                         ::testing::Values(TotalCase{0, 50, 7}, TotalCase{1, 160, 19}, TotalCase{2, 260, 29},
                                           TotalCase{3, 360, 39}, TotalCase{4, 50, 7}, TotalCase{-1, 50, 7}));

TEST_F(GameOverScrnTest, TotalsOnTopOfTheLargestSavedTalliesSaturate) {
  engine::Resources::Override("Missions", kTwoRecords);
  PlayerPrefs::SetInt("Cash", INT_MAX);
  PlayerPrefs::SetInt("XpPoints", INT_MIN);
  GameOverScrn& s = Screen(2, 3);
  // INT_MAX + 310 does not fit and stays at INT_MAX, while INT_MIN + 32 fits and is an ordinary
  // sum.
  EXPECT_EQ(s.totalCash, INT_MAX);
  EXPECT_EQ(s.totalXp, 32 + INT_MIN);
  EXPECT_EQ(s.cashPoints->text, std::to_string(INT_MAX));
}

TEST_F(GameOverScrnTest, ShowsTheLevelsRecordAndMarksTheLoad) {
  engine::Resources::Override("Missions", kTwoRecords);
  GameOverScrn& s = Screen(2, 3);
  EXPECT_EQ(s.levelNumber, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("MissionXML"), 1);
  EXPECT_EQ(s.mission1->text, "B1");
  EXPECT_EQ(s.mission3->text, "B3");
  EXPECT_EQ(s.cash1->text, "310");
  EXPECT_EQ(s.cash3->text, "110");
  EXPECT_EQ(s.xp2->text, "22");
}

// Past the last record the records repeat; above level 20 only the rewards are shown.
TEST_F(GameOverScrnTest, Level21UsesARepeatedRecordWithoutMissionLines) {
  engine::Resources::Override("Missions", kTwoRecords);
  GameOverScrn& s = Screen(21, 1);  // 21 of 2 records: record 1
  EXPECT_EQ(s.mission1->text, "-");
  EXPECT_EQ(s.cash3->text, "100");
  // No cash was stored, so the total is the reward alone.
  EXPECT_EQ(s.totalCash, 100);
}

TEST_F(GameOverScrnTest, TheShippedFileServesLevel31WithRecord1) {
  GameOverScrn& s = Screen(31, 1);
  ASSERT_EQ(s.missions.size(), 30u);
  EXPECT_EQ(s.cash3->text, std::to_string(s.missions[0].cash3));
}

TEST_F(GameOverScrnTest, AMissingResourceShowsOnlyTheTalliesAndLogsOnce) {
  engine::Resources::Override("Missions", std::nullopt);
  PlayerPrefs::SetInt("Cash", 100);
  GameOverScrn& s = Screen(3, 3);
  EXPECT_EQ(s.cashPoints->text, "100");
  EXPECT_EQ(s.mission1->text, "-");
  int errors = 0;
  for (const auto& line : engine.log().Lines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  // Further frames have to run without any record loaded.
  Frames(3);
}

TEST_F(GameOverScrnTest, Buttons) {
  engine::Resources::Override("Missions", kTwoRecords);
  GameOverScrn& s = Screen(1, 0);
  s.OnSkip();
  EXPECT_FALSE(s.skipButt->activeSelf());
  EXPECT_FALSE(s.watchVid->activeSelf());
  EXPECT_FALSE(s.label->activeSelf());
  EXPECT_TRUE(s.continueMissions->activeSelf());
  s.OnContinue();
  EXPECT_FALSE(s.winPanel->activeSelf());
  // Shown again so that OnClose has something to hide.
  s.winPanel->SetActive(true);
  s.OnClose();
  EXPECT_FALSE(s.winPanel->activeSelf());
}

TEST_F(GameOverScrnTest, EveryLoadRewritesTheCopy) {
  const auto folder = std::filesystem::temp_directory_path() / ("gz_result_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    engine::EngineConfig config;
    config.dataDir = folder;
    engine::Engine run(std::move(config));
    PlayerPrefs::SetInt("LevelCount", 4);
    auto& g = engine::GameObject::Create("winPanel");
    auto& s = g.AddComponent<GameOverScrn>();
    run.Step(1.0f / 60.0f);
    const auto copy = folder / "Missions.xml";
    ASSERT_TRUE(std::filesystem::exists(copy));
    // With the first copy gone, the check after LoadFile can only pass if that call wrote a new
    // one.
    std::filesystem::remove(copy);
    s.LoadFile();
    EXPECT_TRUE(std::filesystem::exists(copy));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gz::test
