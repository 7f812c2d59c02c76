/*
 * Builds a loading screen in code and checks which hint it turns on, whether a banner is up and
 * when the level scene loads. Show stores LevelCount, adds the controller and its inactive hints,
 * then runs one frame, so a test sees what the controller's first frame leaves behind. Random
 * draws are forced before Show, because the hint has been picked by the time it returns.
 */
#include "level/LoadingController.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/SdkServices.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;

class LoadingControllerTest : public SceneFixture {
 protected:
  LoadingController& Show(int level, int hints = 5) {
    PlayerPrefs::SetInt("LevelCount", level);
    auto& panel = Make("LoadingCont");
    auto& loading = panel.AddComponent<LoadingController>();
    for (int i = 0; i < hints; ++i) {
      auto& hint = Make("guidanceText" + std::to_string(i + 1), &panel);
      hint.SetActive(false);
      loading.guidanceText.emplace_back(&hint);
    }
    Frames(1);
    return loading;
  }
  // Gives -1 when no hint is active and -2 when several are, so comparing with one index also
  // proves the other hints stayed off.
  static int ShownHint(const LoadingController& l) {
    int shown = -1;
    for (std::size_t i = 0; i < l.guidanceText.size(); ++i)
      if (l.guidanceText[i]->activeSelf()) {
        if (shown >= 0) return -2;  // more than one
        shown = static_cast<int>(i);
      }
    return shown;
  }
};

class TutorialLevelHint : public LoadingControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialLevelHint, IsTheLevelsOwn) {
  engine.random().ForceNext(0.99);  // a random draw would pick the last hint
  EXPECT_EQ(ShownHint(Show(GetParam())), GetParam() - 1);
  EXPECT_FALSE(engine.sdk().ads.Banner().has_value());
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialLevelHint, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(LoadingControllerTest, FromLevel6TheHintIsDrawnAndABannerShows) {
  // A draw of 0.5 over five hints falls at 2.5, which is index 2.
  engine.random().ForceNext(0.5);
  const LoadingController& l = Show(6);
  EXPECT_EQ(ShownHint(l), 2);
  ASSERT_TRUE(engine.sdk().ads.Banner().has_value());
  EXPECT_EQ(engine.sdk().ads.Banner()->anchor, 1);  // top centre
}

TEST_F(LoadingControllerTest, Level0ShowsNoHintAndNoBanner) {
  EXPECT_EQ(ShownHint(Show(0)), -1);
  EXPECT_FALSE(engine.sdk().ads.Banner().has_value());
}

// Level 5 needs index 4, past the end of a list of three.
TEST_F(LoadingControllerTest, FewerHintsThanTheLevelShowNone) {
  EXPECT_EQ(ShownHint(Show(5, 3)), -1);
}

// 3 s of real time, whatever the time scale; the banner goes before the level loads.
TEST_F(LoadingControllerTest, LoadsTheLevelAfter3RealSeconds) {
  Show(8);
  // With scaled time stopped, a wait that followed it would never end.
  engine::Time::SetTimeScale(0.0f);
  Seconds(2.9f);
  EXPECT_FALSE(engine.SceneLoadPending());
  EXPECT_TRUE(engine.sdk().ads.Banner().has_value());
  Seconds(0.1f);
  // The wait ends inside the last step, so the load may be pending or already done; the next frame
  // settles it.
  EXPECT_TRUE(engine.SceneLoadPending() || engine.ActiveSceneIndex() == 1);
  EXPECT_FALSE(engine.sdk().ads.Banner().has_value());
  Frames(1);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace gz::test
