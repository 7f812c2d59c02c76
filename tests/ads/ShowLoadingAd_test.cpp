/*
 * Checks a notice that shows its panel on request and hides it after two seconds of game time, and
 * the static reference to the first notice started. The fixture has its own engine and steps it by
 * hand, so time passes only where a test says so.
 */
#include "ads/ShowLoadingAd.h"

#include <gtest/gtest.h>

namespace gz {
namespace {
namespace engine = platform::engine;
constexpr float kFrame = 1.0f / 60.0f;

class ShowLoadingAdTest : public ::testing::Test {
 protected:
  ShowLoadingAdTest() {
    auto& canvas = engine::GameObject::Create("canvas");
    panel = &engine::GameObject::Create("LoadingAdPanel", &canvas.transform());
    panel->SetActive(false);
    notice = &canvas.AddComponent<ShowLoadingAd>();
    notice->LoadingAdPanel = panel;
    engine.Step(kFrame);
  }

  // As a member, the engine exists before the constructor's body runs, which creates objects
  // without naming an engine.
  engine::Engine engine;
  engine::GameObject* panel = nullptr;
  ShowLoadingAd* notice = nullptr;
};

TEST_F(ShowLoadingAdTest, TheFirstToStartStaysRegistered) {
  EXPECT_EQ(ShowLoadingAd::m_instance.Get().Get(), notice);
  auto& second = engine::GameObject::Create("other").AddComponent<ShowLoadingAd>();
  engine.Step(kFrame);
  EXPECT_EQ(ShowLoadingAd::m_instance.Get().Get(), notice);
  engine::Destroy(notice->gameObject());
  engine.Step(kFrame);
  EXPECT_EQ(ShowLoadingAd::m_instance.Get().Get(), nullptr) << "a destroyed notice is gone";
  (void)second;
}

TEST_F(ShowLoadingAdTest, TheNoticeHidesAfterTwoSecondsOfGameTime) {
  notice->ShowLoading();
  EXPECT_TRUE(panel->activeSelf());
  engine.StepSeconds(1.9f);
  EXPECT_TRUE(panel->activeSelf());
  engine.StepSeconds(0.2f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ShowLoadingAdTest, TheNoticeWaitsWhileTheGameIsFrozen) {
  engine::Time::SetTimeScale(0.0f);
  notice->ShowLoading();
  // Five seconds stepped at scale 0 add no game time, so the wait runs only once the scale is 1
  // again.
  engine.StepSeconds(5.0f);
  EXPECT_TRUE(panel->activeSelf());
  engine::Time::SetTimeScale(1.0f);
  engine.StepSeconds(2.1f);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace gz
