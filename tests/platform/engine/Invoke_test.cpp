/*
 * Checks timed calls on a component: they run on game time, can be cancelled by name, can call a
 * bound operation, and end with their owner.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;

namespace {
struct Ticker final : engine::Component {
  int ticks = 0;
  int ops = 0;
  void Op() { ++ops; }
};
const bool bound = engine::Bind<Ticker>("InvokeTestTicker").Operation("Op", &Ticker::Op);

class Invokes : public gz::test::SceneFixture {
 protected:
  Ticker& t = Make("t").AddComponent<Ticker>();
};
}  // namespace

TEST_F(Invokes, RepeatWithoutDriftAndCatchUpWithinAFrame) {
  // Every 1/120 s: two calls per 1/60 s frame.
  t.InvokeRepeating("tick", 0.0f, 1.0f / 120.0f, [this] { ++t.ticks; });
  Seconds(1.0f);
  // One call at time zero plus 120 in the second; the tolerance absorbs rounding at the last edge.
  EXPECT_NEAR(t.ticks, 121, 1);
}

TEST_F(Invokes, CancellingByNameStopsEveryRepetitionOfThatName) {
  int other = 0;
  t.InvokeRepeating("tick", 0.1f, 0.1f, [this] { ++t.ticks; });
  t.InvokeRepeating("tick", 0.15f, 0.1f, [this] { ++t.ticks; });
  t.InvokeRepeating("other", 0.1f, 0.1f, [&other] { ++other; });
  Seconds(0.5f);
  const int before = t.ticks;
  EXPECT_GT(before, 0);
  t.CancelInvoke("tick");
  EXPECT_FALSE(t.IsInvoking("tick"));
  Seconds(0.5f);
  EXPECT_EQ(t.ticks, before);
  // Due at 0.1, 0.2 and so on up to 1.0, ten calls, the last of which rounding may push past the
  // end.
  EXPECT_GE(other, 9);
}

TEST_F(Invokes, StandStillWhileTimeScaleIsZero) {
  t.Invoke("tick", 1.0f, [this] { ++t.ticks; });
  engine::Time::SetTimeScale(0.0f);
  Seconds(3.0f);
  EXPECT_EQ(t.ticks, 0);
  engine::Time::SetTimeScale(1.0f);
  Seconds(1.1f);
  EXPECT_EQ(t.ticks, 1);
}

TEST_F(Invokes, ByOperationNameCallsTheBoundOperation) {
  t.InvokeRepeating("Op", 0.0f, 1.0f);
  // Calls fall at 0, 1 and 2 s; the extra 0.05 s keeps the third clear of the edge.
  Seconds(2.05f);
  EXPECT_EQ(t.ops, 3);
}

TEST_F(Invokes, EndWithTheirOwner) {
  t.InvokeRepeating("tick", 0.0f, 0.1f, [this] { ++t.ticks; });
  engine::Destroy(t.gameObject());
  Seconds(1.0f);  // the sanitizer catches a call into the destroyed component
  SUCCEED();
}
