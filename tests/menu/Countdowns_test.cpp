/*
 * Runs three countdown components frame by frame and checks their labels, their stop flags and the
 * preference keys that restart them. UpdateTime is started by a call and keeps its remaining time
 * and stop flag in static state, while VideoTime and StaticTime restart when their own key is set
 * to 0 and write 1 when they end.
 */
#include <gtest/gtest.h>

#include "menu/StaticTime.h"
#include "menu/UpdateTime.h"
#include "menu/VideoTime.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::PlayerPrefs;
using platform::engine::Ref;
namespace ui = platform::ui;

class CountdownsTest : public SceneFixture {
 protected:
  ui::Text& Label(std::string_view name) { return Make(name).AddComponent<ui::Text>(); }
};

TEST_F(CountdownsTest, MinutesAndSecondsShowTwoFiveThenFiftyNineAndNeverSixty) {
  auto& timer = Make("UpdateTime").AddComponent<UpdateTime>();
  timer.text = Ref<ui::Text>(&Label("text"));
  timer.timeBar = Ref<ui::Image>(&Make("timeBar").AddComponent<ui::Image>());
  Frames(1);
  timer.startTimer(125.0f, 250.0f);
  EXPECT_EQ(timer.text->text, "2:05");
  // 125 - 66 leaves 59 s, and the bar shows the used share: 1 - 59 / 250 = 0.764.
  Seconds(66.0f);
  EXPECT_EQ(timer.text->text, "0:59");
  EXPECT_NEAR(timer.timeBar->fillAmount, 1.0f - 59.0f / 250.0f, 0.01f);
  // At 60 frames a second this covers 60 s, enough to run out the last 59 and pass zero, checking
  // the label at each frame.
  for (int i = 0; i < 60 * 60; ++i) {
    Frames(1);
    ASSERT_LE(timer.seconds, 59.0f);
    ASSERT_NE(timer.text->text.substr(timer.text->text.find(':')), ":60");
  }
  EXPECT_TRUE(UpdateTime::stop.Get());
  EXPECT_EQ(timer.minutes, 0.0f);
  EXPECT_EQ(timer.seconds, 0.0f);
}

TEST_F(CountdownsTest, TheSharedTimeCountsFromThreeHundredBeforeAnyStart) {
  Make("UpdateTime").AddComponent<UpdateTime>();
  Seconds(10.0f);
  EXPECT_NEAR(UpdateTime::timeLeft.Get(), 290.0f, 0.05f);
}

TEST_F(CountdownsTest, VideoTimeLeftAllowedNeverCountsAndRestartsWhenTheKeyIsCleared) {
  auto& video = Make("VideoTime").AddComponent<VideoTime>();
  video.Statictext = Ref<ui::Text>(&Label("Statictext"));
  Seconds(5.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("VideoAllow"), 1);
  EXPECT_TRUE(video.stop);
  EXPECT_EQ(video.timeLeft, 300.0f);

  // Clearing the key is the request to start; the component leaves it at 0 while it counts.
  PlayerPrefs::SetInt("VideoAllow", 0);
  Frames(1);
  EXPECT_FALSE(video.stop);
  EXPECT_EQ(PlayerPrefs::GetInt("VideoAllow"), 0);
  Seconds(1.0f);
  EXPECT_EQ(video.Statictext->text, "4:59");
  Seconds(300.0f);
  EXPECT_TRUE(video.stop);
  EXPECT_EQ(PlayerPrefs::GetInt("VideoAllow"), 1);
}

TEST_F(CountdownsTest, StaticTimeRestartsFromTwoMinutesThroughItsOwnKey) {
  auto& fixed = Make("StaticTime").AddComponent<StaticTime>();
  Frames(1);
  PlayerPrefs::SetInt("VideoAllow", 0);  // not its key
  Frames(1);
  EXPECT_TRUE(fixed.stop);
  PlayerPrefs::SetInt("StaticAllow", 0);
  Frames(1);
  EXPECT_FALSE(fixed.stop);
  // The frame that notices the cleared key already counts its own 1/60 s.
  EXPECT_NEAR(fixed.timeLeft, 120.0f - 1.0f / 60.0f, 1e-3f);
  Seconds(121.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("StaticAllow"), 1);
}

}  // namespace
}  // namespace gz::test
