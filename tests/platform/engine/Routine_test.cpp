/*
 * Checks how routines started on a component run, wait and end. Waiter's routines mark their
 * progress in stage, so a test starts one, steps the fixture's clock and reads how far it got.
 * Game waits follow the time scale and real waits do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;

namespace {
struct Waiter final : engine::Component {
  int stage = 0;
  // Real time is noted even after a game wait, so both kinds can be compared on one clock.
  double resumedAtReal = -1.0;
  engine::Routine GameWait(float s) {
    stage = 1;
    co_await engine::WaitForSeconds{s};
    stage = 2;
    resumedAtReal = engine::Engine::Current().time().realtime;
  }
  engine::Routine RealWait(float s) {
    stage = 1;
    co_await engine::WaitForSecondsRealtime{s};
    stage = 2;
    resumedAtReal = engine::Engine::Current().time().realtime;
  }
  // Stage rises by one at the start and by one more on each frame.
  engine::Routine Forever() {
    while (true) {
      ++stage;
      co_await engine::NextFrame{};
    }
  }
};

class Routines : public gz::test::SceneFixture {
 protected:
  Waiter& waiter = Make("w").AddComponent<Waiter>();
};
}  // namespace

TEST_F(Routines, RunToTheFirstSuspensionAtOnce) {
  waiter.StartCoroutine(waiter.GameWait(1.0f));
  EXPECT_EQ(waiter.stage, 1);
}

// A game wait should last wait / timeScale real seconds: 2 at half speed takes 4, and at scale 0
// it never ends. A real wait ignores the scale.
struct TimingCase {
  const char* name;
  bool realTime;
  float timeScale;
  float wait;
  float resumesAfterReal;  // < 0: never within the test's 10 s
};

class RoutineTiming : public Routines, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(RoutineTiming, ResumesWhenItsClockReachesTheWait) {
  const TimingCase& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  waiter.StartCoroutine(c.realTime ? waiter.RealWait(c.wait) : waiter.GameWait(c.wait));
  Seconds(10.0f);
  if (c.resumesAfterReal < 0.0f) {
    // Still 1, not 0: the routine did start and is waiting.
    EXPECT_EQ(waiter.stage, 1);
  } else {
    ASSERT_EQ(waiter.stage, 2);
    // A routine resumes on a frame, so it may be up to 1/60 s late; the next check forbids it to
    // be early.
    EXPECT_NEAR(waiter.resumedAtReal, c.resumesAfterReal, 1.0 / 60.0 + 1e-6);
    EXPECT_GE(waiter.resumedAtReal + 1e-6, c.resumesAfterReal);
  }
}

INSTANTIATE_TEST_SUITE_P(GameAndRealTime, RoutineTiming,
                         ::testing::Values(TimingCase{"game_scale1", false, 1.0f, 2.0f, 2.0f},
                                           TimingCase{"game_half_speed", false, 0.5f, 2.0f, 4.0f},
                                           TimingCase{"game_paused", false, 0.0f, 2.0f, -1.0f},
                                           TimingCase{"real_paused", true, 0.0f, 3.0f, 3.0f},
                                           TimingCase{"real_half_speed", true, 0.5f, 3.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, DeactivatingTheObjectStopsThemButDisablingTheComponentDoesNot) {
  waiter.StartCoroutine(waiter.Forever());
  Frames(2);
  const int afterTwo = waiter.stage;
  waiter.SetEnabled(false);
  Frames(2);
  // Stage was 3 after two frames, and two more with the component disabled make it 5.
  EXPECT_EQ(waiter.stage, afterTwo + 2);
  waiter.SetEnabled(true);
  waiter.gameObject().SetActive(false);
  Frames(2);
  waiter.gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(waiter.stage, afterTwo + 2);  // stopped for good, not paused
}

// Names belong to one component: the stopped loop stays at 1, while the other reaches 1 + 3 = 4.
TEST_F(Routines, StopCoroutineByNameStopsOnlyThatName) {
  Waiter& other = Make("o").AddComponent<Waiter>();
  waiter.StartCoroutine("loop", waiter.Forever());
  other.StartCoroutine("loop", other.Forever());
  waiter.StopCoroutine("loop");
  Frames(3);
  EXPECT_EQ(waiter.stage, 1);
  EXPECT_EQ(other.stage, 4);
}

TEST_F(Routines, DestroyingTheOwnerStopsThem) {
  waiter.StartCoroutine(waiter.Forever());
  engine::Destroy(waiter.gameObject());
  Frames(3);  // would crash under the sanitizer if the frame were resumed after the owner went
  SUCCEED();
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
  waiter.gameObject().SetActive(false);
  auto id = waiter.StartCoroutine(waiter.Forever());
  EXPECT_FALSE(id);
  // Calling Forever() only makes the routine; its body runs once StartCoroutine accepts it, so
  // stage is still 0.
  EXPECT_EQ(waiter.stage, 0);
  EXPECT_TRUE(Logged("couldn't be started"));
}
