// The order and life of routines and invokes within a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;

namespace {
struct Actor final : engine::Component {
  // Must be set before anything calls Note, which uses it without a check. Scheduler::Add does so
  // as soon as it has made the actor.
  std::vector<std::string>* journal = nullptr;
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;

  void Note(const std::string& s) const { journal->push_back(s); }
  void Update() override {
    // The exchange empties the member before the call, so the callback runs once and may store a
    // new one while it is still running.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
  }

  // The tag is taken by value so that the coroutine's frame owns a copy. A reference could dangle
  // by the time the routine resumes after its wait.
  engine::Routine Seconds(std::string tag, float s) {
    co_await engine::WaitForSeconds{s};
    Note(tag);
  }
  engine::Routine Realtime(std::string tag, float s) {
    co_await engine::WaitForSecondsRealtime{s};
    Note(tag);
  }
  engine::Routine EveryFrame(std::string tag) {
    while (true) {
      co_await engine::NextFrame{};
      Note(tag);
    }
  }
  engine::Routine SecondsThenEveryFrame(std::string tag, float s) {
    co_await engine::WaitForSeconds{s};
    while (true) {
      co_await engine::NextFrame{};
      Note(tag);
    }
  }
  engine::Routine EndsOfFrames(std::string tag) {
    while (true) {
      co_await engine::EndOfFrame{};
      Note(tag);
    }
  }
  // Runs `then` once, after its first wait.
  engine::Routine NextFrameThen(std::string tag, std::function<void()> then) {
    co_await engine::NextFrame{};
    Note(tag);
    // This runs inside the routine's own resume, so whatever it starts, stops or cancels happens
    // while the frame's next-frame routines are being run.
    then();
    co_await engine::NextFrame{};
    Note(tag + " again");
  }
};

// Counts the frames of routines still alive.
struct Guard {
  int* alive;
  explicit Guard(int* a) : alive(a) { ++*alive; }
  // A coroutine's locals are destroyed with its frame, so the count drops both when a routine ends
  // and when it is stopped while suspended.
  ~Guard() { --*alive; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};

class Scheduler : public gz::test::SceneFixture {
 protected:
  Actor& Add(const char* name) {
    Actor& a = Make(name).AddComponent<Actor>();
    a.journal = &log;
    return a;
  }
  std::vector<std::string> log;
  // Declared after log because Add stores log's address, and members are initialised in order of
  // declaration. The base is ready by then, so Make can be called.
  Actor& a = Add("a");
};
}  // namespace

TEST_F(Scheduler, NextFrameRoutinesFirstThenGameTimeItemsByDueThenRealTime) {
  a.StartCoroutine(a.Realtime("real 0.01", 0.01f));
  a.StartCoroutine(a.Seconds("routine 0.05", 0.05f));
  // Each run writes the log's length, which shows its place. Due at 0.04 and 0.08 within the 0.1
  // step, it finds 2 and then 4 entries; the next run, at 0.12, falls outside.
  a.InvokeRepeating("rep", 0.04f, 0.04f, [this] { log.push_back("invoke " + std::to_string(log.size())); });
  a.Invoke("once", 0.03f, [this] { log.push_back("invoke 0.03"); });
  a.StartCoroutine(a.EveryFrame("next frame"));
  engine.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"next frame", "invoke 0.03", "invoke 2", "routine 0.05",
                                           "invoke 4", "real 0.01"}));
}

TEST_F(Scheduler, NextFrameRoutinesResumeInTheOrderTheyStarted) {
  // The first one passes through a timed wait before it joins the others.
  a.StartCoroutine(a.SecondsThenEveryFrame("first", 0.01f));
  a.StartCoroutine(a.EveryFrame("second"));
  // These frames let the 0.01 second wait pass, so that both routines are waiting for the next
  // frame when the order is measured.
  Frames(3);
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Scheduler, WhatIsScheduledWhileTheyRunWaitsForTheNextFrame) {
  a.StartCoroutine(a.NextFrameThen("r", [this] {
    a.StartCoroutine(a.EveryFrame("started by r"));
    a.StartCoroutine(a.Seconds("zero wait by r", 0.0f));
    a.Invoke("by r", 0.0f, [this] { log.push_back("invoke by r"); });
  }));
  // Unlike the items r schedules, this zero-delay invoke still runs in the same frame, because
  // Update comes before the timed items are run.
  a.onUpdate = [this] { a.Invoke("by update", 0.0f, [this] { log.push_back("invoke by update"); }); };
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"r", "invoke by update"}));
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"r again", "started by r", "zero wait by r", "invoke by r"}));
}

TEST_F(Scheduler, EndOfFrameWaitsResumeOncePerFrameIncludingOnesStartedLate) {
  // LateUpdate comes before the end-of-frame resumes, so a routine started there still resumes in
  // that frame. Waiting again from within a resume counts for the next frame, or the loop would
  // never finish.
  a.onLateUpdate = [this] { a.StartCoroutine(a.EndsOfFrames("late")); };
  a.StartCoroutine(a.EndsOfFrames("early"));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
}

TEST_F(Scheduler, StoppingOrCancellingWhatIsDueLaterInTheSameFrameKeepsItFromRunning) {
  Actor& b = Add("b");
  // This routine started first and so resumes first, while b's routine and invoke are both due but
  // have not run yet.
  a.StartCoroutine(a.NextFrameThen("a", [&b] {
    b.StopCoroutine("waits");
    b.CancelInvoke("due");
  }));
  b.StartCoroutine("waits", b.EveryFrame("b routine"));
  b.Invoke("due", 0.0f, [this] { log.push_back("b invoke"); });
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a again"}));
}

TEST_F(Scheduler, AFrameGoesAtOnceWhenStoppedWhileSuspendedAndOnceItSuspendsWhenItStopsItself) {
  int alive = 0;
  // A lambda coroutine reads its captures through the lambda object, so holding must outlive the
  // routines made from it.
  auto holding = [&alive](Actor& self, bool stopSelf) -> engine::Routine {
    Guard g(&alive);
    co_await engine::NextFrame{};
    if (stopSelf) self.StopAllCoroutines();
    co_await engine::NextFrame{};
  };
  Actor& b = Add("b");
  a.StartCoroutine(holding(a, false));
  b.StartCoroutine(holding(b, true));
  // No frame has run yet: starting a routine carries it to its first wait at once, so both guards
  // already exist.
  EXPECT_EQ(alive, 2);
  a.StopAllCoroutines();
  EXPECT_EQ(alive, 1);
  Frames(1);
  // The routine that stopped itself was running at that moment, so its frame could go only when it
  // reached the next wait.
  EXPECT_EQ(alive, 0);
}

TEST_F(Scheduler, RoutinesThatEndAreFreedAndTheRestKeepRunning) {
  int alive = 0;
  auto shortLived = [&alive](int frames) -> engine::Routine {
    Guard g(&alive);
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  };
  // The lengths are 2, 3, 1, 2, 3 and 1 frames. One frame ends two routines and leaves 4, and two
  // more frames end the rest.
  for (int i = 1; i <= 6; ++i) a.StartCoroutine(shortLived(i % 3 + 1));
  a.StartCoroutine(a.EveryFrame("keeps"));
  Frames(1);
  EXPECT_EQ(alive, 4);
  Frames(2);
  EXPECT_EQ(alive, 0);
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"keeps"}));
}

TEST_F(Scheduler, ARepeatingInvokeCanCancelItselfAndAOneShotCanScheduleItselfAgain) {
  int repeats = 0;
  // The runs fall at 0, 1/240 and 2/240 of a second, all within one frame, and the cancel made
  // during the third prevents a fourth.
  a.InvokeRepeating("rep", 0.0f, 1.0f / 240.0f, [&] {
    if (++repeats == 3) a.CancelInvoke("rep");
  });
  int chain = 0;
  std::function<void()> again = [&] {
    if (++chain < 3) a.Invoke("chain", 0.0f, again);
  };
  a.Invoke("chain", 0.0f, again);
  Frames(1);
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(chain, 1);  // each new one falls due next frame
  EXPECT_TRUE(a.IsInvoking("chain"));
  Frames(5);
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(chain, 3);
  EXPECT_FALSE(a.IsInvoking("chain"));
  EXPECT_FALSE(a.IsInvoking("rep"));
}

TEST_F(Scheduler, GameTimeWaitsAndInvokesStandStillAtTimeScaleZeroWhileRealTimeOnesRun) {
  a.StartCoroutine(a.Seconds("game", 0.5f));
  a.StartCoroutine(a.Realtime("real", 0.5f));
  a.Invoke("invoke", 0.5f, [this] { log.push_back("invoke"); });
  engine::Time::SetTimeScale(0.0f);
  Seconds(2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  engine::Time::SetTimeScale(1.0f);
  // The waits still need their full 0.5 seconds of game time, since none passed at scale zero.
  Seconds(0.55f);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game", "invoke"}));
}
