/*
 * Drives the component that caps frame rate and lowers render resolution, using a simulated
 * screen. Each test sets the screen and the component's fields, runs one frame, then reads the
 * computed size and what was asked of the app service. The size is screen pixels times target
 * density over screen density, cut to whole pixels.
 */
#include "level/FrameCap.h"

#include <gtest/gtest.h>

#include "platform/os/OsServices.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {

class FrameCapTest : public SceneFixture {
 protected:
  FrameCap& Start(float screenDpi) {
    auto& app = engine.os().app;
    app.screenWidth = 2560;
    app.screenHeight = 1440;
    app.dpi = screenDpi;
    // Starts at 1 so that a later 0 can only come from the component.
    app.vSyncCount = 1;
    auto& cap = Make("FrameCap").AddComponent<FrameCap>();
    cap.frameRate = 45;
    cap.targetDPI = 160.0f;
    // The fields must be set before this frame, which is when the component works out its size.
    Frames(1);
    return cap;
  }
};

TEST_F(FrameCapTest, RendersAtTheTargetDensity) {
  const FrameCap& cap = Start(320.0f);
  const auto& app = engine.os().app;
  EXPECT_EQ(cap.newWidth, 1280);
  EXPECT_EQ(cap.newHeight, 720);
  ASSERT_TRUE(app.LastResolution().has_value());
  EXPECT_EQ(app.LastResolution()->width, 1280);
  EXPECT_FALSE(app.LastResolution()->fullscreen);
  EXPECT_EQ(app.targetFrameRate, 45);
  EXPECT_EQ(app.vSyncCount, 0);
}

TEST_F(FrameCapTest, TruncatesTowardZero) {
  const FrameCap& cap = Start(300.0f);  // 2560 * 160 / 300 = 1365.33
  EXPECT_EQ(cap.newWidth, 1365);
  EXPECT_EQ(cap.newHeight, 768);
}

// 326 / 200 has no exact binary form: dividing first would leave 3911.99… and lose a pixel.
TEST_F(FrameCapTest, ASizeThatComesOutWholeKeepsItsLastPixel) {
  auto& app = engine.os().app;
  app.screenWidth = 2400;
  app.screenHeight = 1080;
  app.dpi = 200.0f;
  auto& cap = Make("FrameCap").AddComponent<FrameCap>();
  cap.targetDPI = 326.0f;
  Frames(1);
  EXPECT_EQ(cap.newWidth, 3912);
  // The height does have a fraction to drop: 1080 * 326 / 200 = 1760.4.
  EXPECT_EQ(cap.newHeight, 1760);
}

// A screen that reports no density would make the size infinite: the resolution is left alone.
TEST_F(FrameCapTest, AnUnknownDensityLeavesTheResolution) {
  const FrameCap& cap = Start(0.0f);
  EXPECT_FALSE(engine.os().app.LastResolution().has_value());
  EXPECT_EQ(cap.newWidth, 0);
  EXPECT_EQ(engine.os().app.targetFrameRate, 45);
}

}  // namespace
}  // namespace gz::test
