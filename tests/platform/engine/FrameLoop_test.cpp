/*
 * Fixes the order in which the engine calls component hooks within a frame, and what happens when
 * objects, modules or enabled states change part-way through one. The first suite logs hook calls
 * by name through a global pointer that its fixture aims at its own list. The dispatch suite
 * counts updates instead, because there only whether a hook ran matters. The last test runs two
 * engines side by side and compares the time each shows at a video's payout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;

namespace {
// Null except while a FrameLoop test is alive; notes made at other times are dropped.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& s) {
  if (journal) journal->push_back(s);
}

struct Recorder final : engine::Component {
  explicit Recorder(std::string n = "r") : tagName(std::move(n)) {}
  std::string tagName;
  void Awake() override { Note(tagName + ".Awake"); }
  void OnEnable() override { Note(tagName + ".OnEnable"); }
  void Start() override {
    Note(tagName + ".Start");
    StartCoroutine(Waits());
  }
  void Update() override { Note(tagName + ".Update"); }
  void LateUpdate() override { Note(tagName + ".LateUpdate"); }
  void OnDisable() override { Note(tagName + ".OnDisable"); }
  void OnDestroy() override { Note(tagName + ".OnDestroy"); }
  engine::Routine Waits() {
    // Started from Start in frame 1, the coroutine resumes here in frame 2, after Update and
    // before LateUpdate. The wait below then ends in that same frame, after LateUpdate.
    co_await engine::NextFrame{};
    Note(tagName + ".NextFrame");
    co_await engine::EndOfFrame{};
    Note(tagName + ".EndOfFrame");
  }
};

// Puts a mark in the log where the physics step falls between the component hooks.
struct PhysicsProbe final : engine::EngineModule {
  void PhysicsStep(float) override { Note("physics"); }
};

// Makes a new object with a Recorder during its first Update.
struct Spawner final : engine::Component {
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    auto& child = engine::GameObject::Create("late");
    child.AddComponent<Recorder>("late");
  }
};

class FrameLoop : public gz::test::SceneFixture {
 protected:
  FrameLoop() { journal = &log; }
  // The log is destroyed before the base fixture, and objects torn down there may still call their
  // hooks. Clearing the pointer first keeps those notes from reaching a dead list.
  ~FrameLoop() override { journal = nullptr; }
  std::vector<std::string> log;
};
}  // namespace

TEST_F(FrameLoop, RunsThePhasesInOrder) {
  // Asking for a module creates it on first use, so this call is what puts the probe into the
  // loop.
  engine.GetModule<PhysicsProbe>();
  auto& g = Make("a");
  g.AddComponent<Recorder>();
  // Both hooks run inside AddComponent, before any frame.
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "physics", "r.Update", "r.LateUpdate"}));
  log.clear();
  // Destruction is only marked here. The object still gets a full frame, its coroutine included,
  // and OnDisable and OnDestroy come after the end-of-frame work.
  engine::Destroy(g);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"physics", "r.Update", "r.NextFrame", "r.LateUpdate",
                                           "r.EndOfFrame", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(FrameLoop, StartsObjectsMadeDuringAFrameBeforeTheirFirstUpdate) {
  Make("spawner").AddComponent<Spawner>();
  Frames(1);
  // An object made during an Update wakes at once but gets neither Start nor Update in that frame;
  // both follow in the next one, in that order.
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  log.clear();
  Frames(1);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "late.Start");
  EXPECT_EQ(log[1], "late.Update");
}

TEST_F(FrameLoop, DefersAwakeOfABuildUntilItsFieldsAreSet) {
  {
    // While the scope is open, added components do not wake. Closing it at the brace below runs
    // Awake, which is why the log shows the name set in between and not the default r.
    engine::Engine::BuildScope scope(engine);
    auto& r = Make("built").AddComponent<Recorder>();
    EXPECT_TRUE(log.empty());
    r.tagName = "set";
  }
  EXPECT_EQ(log, (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(FrameLoop, InactiveObjectsAwakeWhenFirstActivatedAndSkipUpdates) {
  auto& g = Make("sleeper");
  g.SetActive(false);
  // Added to an inactive object, the component does not even wake, and two frames pass it by. The
  // first activation then brings the whole sequence, with Start in the same frame as the first
  // Update.
  g.AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(log.empty());
  g.SetActive(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(FrameLoop, TimeCapsTheStepAndScalesGameTime) {
  engine::Time::SetTimeScale(0.5f);
  engine.Step(1.0f);  // a long hitch counts as 1/3 s
  // The cap comes before the scale: 1 s is cut to 1/3 s, and half of that is 1/6 s. The unscaled
  // step is capped as well, while real time counts the full second.
  EXPECT_NEAR(engine::Time::deltaTime(), 1.0f / 6.0f, 1e-6);
  EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0f, 1e-6);
  EXPECT_EQ(engine::Time::frameCount(), 1u);
}

namespace {
struct LateModule final : engine::EngineModule {};
struct FirstUseInPhysics final : engine::EngineModule {
  // The other module is created while the engine is walking its modules for this very hook, so the
  // list grows under the loop.
  void PhysicsStep(float) override { engine::Engine::Current().GetModule<LateModule>(); }
};
}  // namespace

TEST_F(FrameLoop, AModuleFirstUsedInsideAFrameHookJoinsSafely) {
  engine.GetModule<FirstUseInPhysics>();
  Frames(2);  // the sanitizer catches a hook loop that kept walking a grown list
  SUCCEED();
}

namespace {
// Counts into the test's counters, which outlive it.
struct Counted final : engine::Component {
  int* updates = nullptr;
  int* lates = nullptr;
  void Update() override { ++*updates; }
  void LateUpdate() override { ++*lates; }
};

// Runs its action during its first Update, before the components made after it.
struct Meddler final : engine::Component {
  std::function<void()> action;
  void Update() override {
    // The exchange empties the action before it runs, so it runs once. The temporary keeps the
    // function alive until the call returns.
    if (action) std::exchange(action, nullptr)();
  }
};

struct DispatchCase {
  const char* name;
  // A component that starts disabled has not had its Start when the action enables it, which is a
  // case of its own.
  bool startsEnabled;
  void (*act)(Counted& c, engine::GameObject& parent, engine::GameObject& elsewhere);
  int updatesThatFrame;
  int updatesNextFrame;
};

class UpdateDispatch : public gz::test::SceneFixture, public ::testing::WithParamInterface<DispatchCase> {};
}  // namespace

TEST_P(UpdateDispatch, FollowsChangesMadeEarlierInTheSameFrame) {
  const DispatchCase& k = GetParam();
  // The meddler is made first so that its Update comes before the counted one. In the other order
  // the counted Update would already have run when the action takes effect.
  auto& meddler = Make("meddler").AddComponent<Meddler>();
  auto& parent = Make("parent");
  auto& elsewhere = Make("elsewhere");
  elsewhere.SetActive(false);
  int updates = 0;
  int lates = 0;
  auto& c = Make("counted", &parent).AddComponent<Counted>();
  c.updates = &updates;
  c.lates = &lates;
  c.SetEnabled(k.startsEnabled);
  Frames(1);
  // The warm-up frame gets Start out of the way, and its updates must not count.
  updates = lates = 0;
  meddler.action = [&] { k.act(c, parent, elsewhere); };
  Frames(1);
  EXPECT_EQ(updates, k.updatesThatFrame);
  // LateUpdate has to agree with Update, so a change made during the update phase holds for the
  // rest of the frame.
  EXPECT_EQ(lates, k.updatesThatFrame);
  updates = lates = 0;
  Frames(1);
  EXPECT_EQ(updates, k.updatesNextFrame);
  EXPECT_EQ(lates, k.updatesNextFrame);
}

// Whatever stops a component from running takes effect in the same frame, for both hooks.
// Destroying is the exception: it waits for the frame's end, giving 1 and then 0. Enabling a
// component that never started gives 0 and then 1, because its Start has to come first in the next
// frame.
INSTANTIATE_TEST_SUITE_P(
    RunnableState, UpdateDispatch,
    ::testing::Values(
        DispatchCase{"disable", true, [](Counted& c, auto&, auto&) { c.SetEnabled(false); }, 0, 0},
        DispatchCase{"deactivate", true, [](Counted& c, auto&, auto&) { c.gameObject().SetActive(false); }, 0,
                     0},
        DispatchCase{"deactivate_parent", true,
                     [](Counted&, auto& parent, auto&) { parent.SetActive(false); }, 0, 0},
        DispatchCase{
            "move_under_inactive", true,
            [](Counted& c, auto&, auto& elsewhere) { c.transform().SetParent(&elsewhere.transform()); }, 0,
            0},
        DispatchCase{"disable_and_enable", true,
                     [](Counted& c, auto&, auto&) {
                       // Off and on again before its turn must neither cost the component its
                       // update nor give it a second one.
                       c.SetEnabled(false);
                       c.SetEnabled(true);
                     },
                     1, 1},
        DispatchCase{"enable_while_inactive_then_activate", true,
                     [](Counted& c, auto& parent, auto&) {
                       c.SetEnabled(false);
                       parent.SetActive(false);
                       // Enabling under an inactive parent cannot make the component run yet. The
                       // activation below has to bring it back, still in time for this frame's
                       // update.
                       c.SetEnabled(true);
                       parent.SetActive(true);
                     },
                     1, 1},
        DispatchCase{"destroy_is_deferred", true, [](Counted& c, auto&, auto&) { engine::Destroy(c); }, 1, 0},
        DispatchCase{"enable_before_start", false, [](Counted& c, auto&, auto&) { c.SetEnabled(true); }, 0,
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"

namespace {
// The window's video pays out at the very start of a frame: the game finds the time, the wall clock
// and the event time as a payout sent just before that frame leaves them, so a recording of one replays.
TEST(FrameLoopAds, TheWindowsVideoPaysOutBeforeTheFrameMovesTime) {
  struct Seen {
    // The starting values of -1 and frame 0 cannot pass for a real payout, so a callback that
    // never came fails the frame check.
    double realtime = -1, eventTime = -1;
    platform::os::DateTime clock;
    std::uint64_t frame = 0;
  };
  auto run = [](bool window) {
    engine::EngineConfig config;
    config.windowMode = window;
    engine::Engine e(std::move(config));
    // Both runs start from the same wall time, or their clocks could not be compared.
    e.os().clock.Set(platform::os::DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 0);
    Seen seen;
    auto& ads = e.sdk().ads;
    ads.notifications.rewardedPaidOut = [&](const std::string&) {
      // The values are taken inside the callback, because they must be what the game finds at the
      // payout and not what the run ends with.
      seen = {e.time().realtime, e.sdk().events.Time(), e.os().clock.Now(), e.time().frameCount};
    };
    ads.RequestRewardedVideo("U", false);
    ads.ShowRewardedVideo("U");
    e.StepFrames(299);
    if (!window) ads.SimulatePayout();  // what a replay does before the paying frame
    e.StepFrames(2);
    return seen;
  };
  const Seen window = run(true), replay = run(false);
  // The count still reads 299 during the payout, since it comes at the start of the 300th frame,
  // before that frame moves the time on.
  EXPECT_EQ(window.frame, 299u);
  EXPECT_EQ(window.realtime, replay.realtime);
  EXPECT_EQ(window.eventTime, replay.eventTime);
  EXPECT_EQ(window.clock, replay.clock);
  EXPECT_EQ(window.frame, replay.frame);
}
}  // namespace
