/*
 * Puts the main menu controller on a small set of panels and checks which of them its first frame
 * opens or hides for the stored progress. Menu runs that frame itself, so preferences and time
 * scale have to be set before it is called.
 */
#include "level/MainUIController.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;

class MainUIControllerTest : public SceneFixture {
 protected:
  MainUIController& Menu() {
    auto& root = Make("UIMain");
    auto& m = root.AddComponent<MainUIController>();
    const auto object = [&](const char* name, bool active) {
      auto& g = Make(name, &root);
      g.SetActive(active);
      return engine::Ref<engine::GameObject>(&g);
    };
    // The starting states matter: panels a test expects to open start closed, while
    // bannerController and mainTuto start open, so a change can only come from the controller.
    m.MissionPanel = object("MissionPanel", false);
    m.Main1 = object("Main1", false);
    m.Main2 = object("Main2", false);
    m.MainS = object("MainS", false);
    m.bannerController = object("bannerController", true);
    m.mainTuto = object("mainTuto", true);
    m.rateUsGlow = object("rateUsGlow", false);
    Frames(1);
    return m;
  }
};

TEST_F(MainUIControllerTest, OpensTheMissionScreenOnceAfterALevel) {
  PlayerPrefs::SetInt("InGame", 1);
  PlayerPrefs::SetInt("LevelCount", 4);
  engine::Time::SetTimeScale(0.0f);
  MainUIController& first = Menu();
  EXPECT_EQ(first.levelNumber, 4);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("InGame"), 0);
  EXPECT_TRUE(first.MissionPanel->activeSelf());
  EXPECT_FALSE(first.Main1->activeSelf());
  EXPECT_FALSE(first.Main2->activeSelf());
  EXPECT_FALSE(first.bannerController->activeSelf());
  // The first menu set InGame back to 0, so a second one on the same preferences opens the main
  // panels instead of the mission screen.
  MainUIController& again = Menu();
  EXPECT_FALSE(again.MissionPanel->activeSelf());
  EXPECT_TRUE(again.Main1->activeSelf());
  EXPECT_TRUE(again.Main2->activeSelf());
  EXPECT_TRUE(again.MainS->activeSelf());
}

struct TutorialCase {
  int level;
  int level5T;
  bool mainTuto;
  bool rateUsGlow;
};

class FinishedTutorials : public MainUIControllerTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(FinishedTutorials, HideTheMenuHintAndShowTheRateGlow) {
  PlayerPrefs::SetInt("LevelCount", GetParam().level);
  PlayerPrefs::SetInt("level5T", GetParam().level5T);
  MainUIController& m = Menu();
  EXPECT_EQ(m.mainTuto->activeSelf(), GetParam().mainTuto);
  EXPECT_EQ(m.rateUsGlow->activeSelf(), GetParam().rateUsGlow);
}

// At level 5 the value of level5T decides: -1 hides mainTuto and lights the glow, 0 leaves both as
// Menu made them. Level 9 with -1 behaves like level 5.
INSTANTIATE_TEST_SUITE_P(Cases, FinishedTutorials,
                         ::testing::Values(TutorialCase{5, -1, false, true}, TutorialCase{9, -1, false, true},
                                           TutorialCase{5, 0, true, false}, TutorialCase{3, 0, true, false}));

}  // namespace
}  // namespace gz::test
