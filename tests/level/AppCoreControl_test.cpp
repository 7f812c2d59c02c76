/*
 * Checks that one engine step carries a component's frame-rate, vsync, frame-queue, background and
 * anti-aliasing settings into the simulated application, once with its initial values and once
 * with values set before that step.
 */
#include "level/AppCoreControl.h"

#include <gtest/gtest.h>

#include "platform/os/OsServices.h"

namespace gz::test {
namespace {

TEST(AppCoreControlTest, InitialValuesReachTheApplication) {
  platform::engine::Engine engine;
  platform::engine::GameObject::Create("Core").AddComponent<AppCoreControl>();
  engine.StepFrames(1);
  const auto& app = engine.os().app;
  EXPECT_EQ(app.targetFrameRate, 90);
  EXPECT_EQ(app.vSyncCount, 0);
  EXPECT_EQ(app.maxQueuedFrames, 2);
  EXPECT_TRUE(app.runInBackground);
  EXPECT_EQ(app.antiAliasing, 2);  // the number of x4
}

TEST(AppCoreControlTest, SceneValues) {
  platform::engine::Engine engine;
  auto& core = platform::engine::GameObject::Create("Core").AddComponent<AppCoreControl>();
  // These must be set before the first step. The expected values are translated: pauseOnFocusLoss
  // reads back as runInBackground off, and x8 as 3.
  core.enableVsync = true;
  core.pauseOnFocusLoss = true;
  core.antialiasing = AASetting::x8;
  core.maxQueuedFrames = 1;
  engine.StepFrames(1);
  const auto& app = engine.os().app;
  EXPECT_EQ(app.vSyncCount, 1);
  EXPECT_FALSE(app.runInBackground);
  EXPECT_EQ(app.antiAliasing, 3);
  EXPECT_EQ(app.maxQueuedFrames, 1);
}

}  // namespace
}  // namespace gz::test
