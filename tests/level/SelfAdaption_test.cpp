/*
 * Checks that a canvas scaler is switched fully to height or fully to width according to the
 * screen's shape. The screen size is set before the component's first frame, which is when the
 * test expects the choice to be made.
 */
#include "level/SelfAdaption.h"

#include <gtest/gtest.h>

#include "platform/os/OsServices.h"
#include "platform/ui/Widgets.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {

struct AspectCase {
  int width;
  int height;
  float match;
};

class AspectRule : public SceneFixture, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(AspectRule, WideScreensMatchHeightNarrowOnesWidth) {
  engine.os().app.screenWidth = GetParam().width;
  engine.os().app.screenHeight = GetParam().height;
  auto& canvas = Make("Canvas");
  auto& scaler = canvas.AddComponent<platform::ui::CanvasScaler>();
  // The start value is neither possible result, so a scaler left untouched fails every case.
  scaler.matchWidthOrHeight = 0.5f;
  canvas.AddComponent<SelfAdaption>();
  Frames(1);
  EXPECT_EQ(scaler.matchWidthOrHeight, GetParam().match);
}

// The limit is 16:9 itself, about 1.7778, and it counts as wide. One pixel less, 1919 / 1080 =
// 1.7769, already matches width.
INSTANTIATE_TEST_SUITE_P(Screens, AspectRule,
                         ::testing::Values(AspectCase{1920, 1080, 1.0f},  // exactly 16:9
                                           AspectCase{1280, 720, 1.0f},
                                           AspectCase{2560, 1600, 0.0f},  // 16:10
                                           AspectCase{2400, 1080, 1.0f}, AspectCase{1024, 768, 0.0f},
                                           AspectCase{1919, 1080, 0.0f}));

// Passing means that the frame ran without a crash.
TEST(SelfAdaptionWithoutScaler, DoesNothing) {
  platform::engine::Engine engine;
  platform::engine::GameObject::Create("Canvas").AddComponent<SelfAdaption>();
  engine.StepFrames(1);
}

}  // namespace
}  // namespace gz::test
