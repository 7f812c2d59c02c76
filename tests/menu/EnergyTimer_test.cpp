/*
 * Checks the energy refill, which depends on a start time kept as text under "energyTime" and on
 * the wall clock. The first frame stores the start; later frames show the time left and set the
 * energy to 40 once an hour has passed. The tests move the clock by hand between frames, so an
 * hour costs no running time.
 */
#include "menu/EnergyTimer.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "platform/os/CultureDate.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::PlayerPrefs;
using platform::engine::Ref;
namespace ui = platform::ui;

class EnergyTimerTest : public SceneFixture {
 protected:
  EnergyTimer& Build() {
    auto& g = Make("EnergyTimer");
    auto& timer = g.AddComponent<EnergyTimer>();
    timer.time = Ref<ui::Text>(&Make("time").AddComponent<ui::Text>());
    timer.energyCount = Ref<ui::Text>(&Make("energyCount").AddComponent<ui::Text>());
    return timer;
  }
  // Moves the wall clock on without running frames.
  void ClockForward(double seconds) {
    // Shifts from the current reading and keeps the time zone offset, so repeated calls add up.
    auto& clock = engine.os().clock;
    clock.Set(clock.Now().AddSeconds(seconds), clock.UtcOffsetMinutes());
  }
};

TEST_F(EnergyTimerTest, RefillsToFortyOnceAWholeHourHasPassedSinceTheStart) {
  PlayerPrefs::SetInt("energy", 10);
  EnergyTimer& timer = Build();
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetString("energyTime"), "1/5/2026 10:00:00 AM");
  EXPECT_EQ(timer.time->text, "00:59:59");
  // 3598 seconds after the start one whole second is left. The next step reaches 3599, where the
  // display is already at zero but the refill has yet to come.
  ClockForward(59 * 60 + 58);
  Frames(1);
  EXPECT_EQ(timer.time->text, "00:00:01");
  ClockForward(1);
  Frames(1);  // 59 min 59 s after the start
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 10);
  EXPECT_EQ(timer.time->text, "00:00:00");
  EXPECT_EQ(timer.energyCount->text, "10");
  ClockForward(1);
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 40);
  EXPECT_EQ(timer.time->text, "00:00:00");
}

TEST_F(EnergyTimerTest, TheHourIsFullAtExactlyThirtySixHundredSeconds) {
  PlayerPrefs::SetInt("energy", 10);
  Build();
  Frames(1);
  // The pinned times below are 1 ms short of an hour and exactly an hour only if the start is this
  // one.
  ASSERT_EQ(PlayerPrefs::GetString("energyTime"), "1/5/2026 10:00:00 AM");
  // The clock pinned and frames of no real length, so an update sees exactly the time set.
  auto& clock = engine.os().clock;
  const auto pinned = [&](int hour, int minute, int second, int ms) {
    clock.Set(platform::os::DateTime::FromCivil(2026, 1, 5, hour, minute, second, ms),
              clock.UtcOffsetMinutes());
    engine.Step(0.0f);
  };
  pinned(10, 59, 59, 999);
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 10);
  pinned(11, 0, 0, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 40);
}

TEST_F(EnergyTimerTest, ALongAbsenceStillRefillsAndFullOrHigherEnergyIsLeftAlone) {
  PlayerPrefs::SetInt("energy", 10);
  Build();
  Frames(1);
  ClockForward(25 * 60 * 60);  // the hours component alone would read 1 again only by luck
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 40);

  PlayerPrefs::SetInt("energy", 45);
  // 45 is above the refill level, and an elapsed wait must not lower it to 40.
  ClockForward(2 * 60 * 60);
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 45);
}

TEST_F(EnergyTimerTest, AStoredTimeThatIsNotADateUpToNowRestartsTheHour) {
  PlayerPrefs::SetInt("energy", 0);
  EnergyTimer& timer = Build();
  Frames(1);
  // Some entries are not dates at all; others are dates that cannot serve as a start. 1/1/1900
  // lies in the past and still brings no refill, and 1/6/2026 is a day ahead of the test's clock.
  for (const char* bad : {"", "yesterday", "1/5/2026 10:00:00", "13/40/2026 10:00:00 AM",
                          "1/1/1900 1:00:00 AM", "1/6/2026 10:00:00 AM"}) {
    PlayerPrefs::SetString("energyTime", bad);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("energy"), 0) << bad;
    EXPECT_EQ(timer.time->text, "00:59:59") << bad;
    // The bad text was replaced by a readable date, so the next frame counts from there.
    EXPECT_TRUE(platform::os::ParseCultureDate(PlayerPrefs::GetString("energyTime")).has_value()) << bad;
  }
  EXPECT_TRUE(Logged("the wait starts over"));
}

TEST_F(EnergyTimerTest, ANegativeBalanceReadsAsZeroAndIsRefilled) {
  PlayerPrefs::SetInt("energy", -7);
  EnergyTimer& timer = Build();
  Frames(1);
  EXPECT_EQ(timer.energyCount->text, "0");
  ClockForward(3600);
  Frames(1);
  // The refill sets the balance to 40 and does not add to it, so -7 leaves no trace.
  EXPECT_EQ(PlayerPrefs::GetInt("energy"), 40);
  EXPECT_TRUE(Logged("\"energy\" holds -7"));
}

}  // namespace
}  // namespace gz::test
