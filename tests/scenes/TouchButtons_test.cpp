// The on-screen buttons of every scene name buttons the input bridge has: the window refuses (and
// logs) a name it does not know, so a misspelt one would be a dead button on the phone.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/TouchControl.h"

namespace {
namespace engine = platform::engine;
namespace fps = platform::fps;

class TouchButtons : public ::testing::TestWithParam<int> {};

TEST_P(TouchButtons, EveryOnScreenButtonNamesAButtonOfTheBridge) {
  engine::Engine run;
  run.LoadScene(GetParam());
  run.StepFrames(1);
  int buttons = 0;
  for (const fps::TouchControl* control : run.FindObjectsOfType<fps::TouchControl>(true)) {
    if (control->kind != fps::TouchControl::Kind::Button) continue;
    ++buttons;
    EXPECT_TRUE(fps::InputBridge::ButtonNamed(control->button))
        << control->gameObject().name << " names \"" << control->button << "\"";
  }
  if (GetParam() != 0) EXPECT_GT(buttons, 0) << "a level has its fire button";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TouchButtons, ::testing::Values(0, 1, 2));
}  // namespace
