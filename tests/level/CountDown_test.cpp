/*
 * Checks a level's countdown: the time budget for each level, the minutes-and-seconds text, the
 * ticking under scaled time and the stop at zero. The remaining time and the stop flag are static,
 * so they outlive a timer and are shared by timers in the same scene. The level number has to be
 * stored before a timer's first frame, because the clock starts there.
 */
#include "level/CountDown.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::PlayerPrefs;
using platform::engine::Time;

class CountDownTest : public SceneFixture {
 protected:
  // Creates the text on the timer's own object and runs one frame. The timer finds its text by
  // itself; nothing here assigns it.
  CountDown& Timer(int level, std::string_view initialText = "") {
    PlayerPrefs::SetInt("LevelCount", level);
    auto& g = Make("timer");
    g.AddComponent<platform::ui::Text>().text = std::string(initialText);
    auto& timer = g.AddComponent<CountDown>();
    Frames(1);
    return timer;
  }
  std::string Shown(CountDown& timer) { return timer.text->text; }
};

struct BudgetCase {
  int level;
  // Empty for a level that has no countdown.
  std::optional<int> seconds;
};

class Budgets : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(Budgets, Table) {
  EXPECT_EQ(CountDown::Budget(GetParam().level), GetParam().seconds);
}

// The rows sit on the edges of the table: 8 and 10 share 480, 11 gives 500, 12 to 28 grow by 10 a
// level (510 to 670), 29 and 30 share 700, and 31, 0 and -4 have none.
INSTANTIATE_TEST_SUITE_P(Levels, Budgets,
                         ::testing::Values(BudgetCase{1, 100}, BudgetCase{2, 120}, BudgetCase{3, 180},
                                           BudgetCase{4, 240}, BudgetCase{5, 300}, BudgetCase{6, 360},
                                           BudgetCase{7, 420}, BudgetCase{8, 480}, BudgetCase{10, 480},
                                           BudgetCase{11, 500}, BudgetCase{12, 510}, BudgetCase{28, 670},
                                           BudgetCase{29, 700}, BudgetCase{30, 700},
                                           BudgetCase{31, std::nullopt}, BudgetCase{0, std::nullopt},
                                           BudgetCase{-4, std::nullopt}));

TEST(CountDownFormat, MinutesAndTwoDigitSeconds) {
  EXPECT_EQ(CountDown::Format(4.0f, 5.0f), "4:05");
  EXPECT_EQ(CountDown::Format(0.0f, 59.0f), "0:59");
  EXPECT_EQ(CountDown::Format(10.0f, 0.4f), "10:00");
  EXPECT_EQ(CountDown::Format(1.0f, 4.5f), "1:05");  // halves away from zero
}

TEST_F(CountDownTest, StartsTheLevelsBudgetAndStoresIt) {
  CountDown& timer = Timer(3);
  EXPECT_FALSE(CountDown::stop.Get());
  EXPECT_EQ(PlayerPrefs::GetInt("Time"), 180);
  // The step inside startTimer and the frame's own step: two frames gone.
  EXPECT_NEAR(CountDown::timeLeft.Get(), 180.0f - 2.0f / 60.0f, 1e-4);
  // 179.97 s is 2 minutes and 59.97 seconds, which would round to 60, so the seconds are held at
  // 59.
  EXPECT_EQ(Shown(timer), "2:59");
}

TEST_F(CountDownTest, SecondsWithinAMinuteNeverShow60) {
  CountDown& timer = Timer(1);
  timer.startTimer(59.7f);
  EXPECT_FLOAT_EQ(timer.minutes, 0.0f);
  EXPECT_LE(timer.seconds, 59.0f);
  EXPECT_EQ(Shown(timer), "0:59");
  timer.startTimer(119.8f);
  EXPECT_EQ(Shown(timer), "1:59");
}

TEST_F(CountDownTest, RefreshesFiveTimesASecond) {
  CountDown& timer = Timer(1);  // 100 s less two frames shows 1:40
  EXPECT_EQ(Shown(timer), "1:40");
  Seconds(0.9f);
  EXPECT_EQ(Shown(timer), "1:39");
  // Between refreshes the text is left alone.
  timer.text->text = "x";
  // Two frames are about 0.03 s, inside one 0.2 s refresh interval, so the marker survives; the
  // 0.2 s below then reaches a refresh.
  Frames(2);
  EXPECT_EQ(Shown(timer), "x");
  Seconds(0.2f);
  EXPECT_EQ(Shown(timer), "1:39");
}

TEST_F(CountDownTest, APausedClockStandsStill) {
  CountDown& timer = Timer(2);
  Seconds(1.0f);
  Time::SetTimeScale(0.0f);
  const float left = CountDown::timeLeft.Get();
  const std::string shown = Shown(timer);
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(CountDown::timeLeft.Get(), left);
  EXPECT_EQ(Shown(timer), shown);
  Time::SetTimeScale(0.5f);
  Seconds(2.0f);
  // Two real seconds at half speed take one second off; the tolerance is little more than one
  // frame of 1/60 s.
  EXPECT_NEAR(CountDown::timeLeft.Get(), left - 1.0f, 0.02f);
}

TEST_F(CountDownTest, RunningOutStopsAt0And0) {
  CountDown& timer = Timer(1);
  timer.startTimer(0.5f);
  Seconds(1.0f);
  EXPECT_TRUE(CountDown::stop.Get());
  EXPECT_FLOAT_EQ(timer.minutes, 0.0f);
  EXPECT_FLOAT_EQ(timer.seconds, 0.0f);
  const float left = CountDown::timeLeft.Get();
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(CountDown::timeLeft.Get(), left);
}

class NoClock : public CountDownTest, public ::testing::WithParamInterface<int> {};

// No budget: no clock, no "Time", the text as the scene gave it, the statics as they were.
TEST_P(NoClock, StartsNothing) {
  // Marker values, so that a write by a timer without a budget would show.
  CountDown::timeLeft = 42.0f;
  CountDown::stop = true;
  PlayerPrefs::SetInt("Time", 7);
  CountDown& timer = Timer(GetParam(), "--:--");
  Seconds(1.0f);
  EXPECT_EQ(Shown(timer), "--:--");
  EXPECT_EQ(PlayerPrefs::GetInt("Time"), 7);
  EXPECT_FLOAT_EQ(CountDown::timeLeft.Get(), 42.0f);
  EXPECT_TRUE(CountDown::stop.Get());
}

INSTANTIATE_TEST_SUITE_P(Levels, NoClock, ::testing::Values(0, 31, 100000));

TEST_F(CountDownTest, ARunningClockKeepsRunningIntoALevelWithoutBudget) {
  Timer(5);
  Seconds(1.0f);
  // The first timer stays in the scene and keeps the shared time falling, while this one leaves
  // its own text alone.
  CountDown& next = Timer(40, "x");
  EXPECT_FALSE(CountDown::stop.Get());
  const float left = CountDown::timeLeft.Get();
  Seconds(1.0f);
  // Both clocks step the shared time.
  EXPECT_LT(CountDown::timeLeft.Get(), left);
  EXPECT_EQ(Shown(next), "x");
}

}  // namespace
}  // namespace gz::test
