/*
 * Steps one frame with a half-size scale and a cap of 30, then checks both the unrounded size kept
 * on the component and the whole-pixel resolution requested from the app.
 */
#include "level/GeneralController.h"

#include <gtest/gtest.h>

#include "platform/os/OsServices.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {

TEST(GeneralControllerTest, ScalesTheResolutionAndCapsTheFrameRate) {
  platform::engine::Engine engine;
  auto& app = engine.os().app;
  // Odd sizes make the halves fractional: 1999 * 0.5 is 999.5, so rounding up to 1000 would fail
  // the check.
  app.screenWidth = 1999;
  app.screenHeight = 1001;
  app.vSyncCount = 1;
  auto& general = platform::engine::GameObject::Create("Settings").AddComponent<GeneralController>();
  general.parameter = 0.5f;
  general.frameRate = 30;
  engine.StepFrames(1);
  EXPECT_FLOAT_EQ(general.width, 999.5f);
  EXPECT_FLOAT_EQ(general.height, 500.5f);
  ASSERT_TRUE(app.LastResolution().has_value());
  EXPECT_EQ(app.LastResolution()->width, 999);  // truncated
  EXPECT_EQ(app.LastResolution()->height, 500);
  EXPECT_FALSE(app.LastResolution()->fullscreen);
  EXPECT_EQ(app.targetFrameRate, 30);
  EXPECT_EQ(app.vSyncCount, 0);
}

}  // namespace
}  // namespace gz::test
