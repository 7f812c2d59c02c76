/*
 * Checks that a button turns a handler name into a call on its target component, and that a slider
 * bounds its value and reports changes. The panel is the target: its methods are bound to names at
 * start-up, and it records each call so a test can see which handler ran and with what argument.
 */
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include "platform/engine/Reflection.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;
namespace ui = platform::ui;

namespace {
struct Panel final : engine::Component {
  int opened = 0;
  int level = 0;
  void OnOpen() { ++opened; }
  void OnLevel(int n) { level = n; }
};
const bool bound = engine::Bind<Panel>("WidgetsTestPanel")
                       .Handler("OnOpen", &Panel::OnOpen)
                       .Handler("OnLevel", &Panel::OnLevel);

class Widgets : public gz::test::SceneFixture {
 protected:
  Panel& panel = Make("panel").AddComponent<Panel>();
  ui::Button& button = Make("button").AddComponent<ui::Button>();
};
}  // namespace

TEST_F(Widgets, AButtonCallsItsBoundHandlerByName) {
  button.target = &panel;
  button.handler = "OnLevel";
  button.argument = 7;
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(panel.level, 7);
  // OnOpen takes no parameter, so the argument still set to 7 must not stop the call.
  button.handler = "OnOpen";
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(panel.opened, 1);
}

TEST_F(Widgets, AButtonThatCannotClickDoesNothing) {
  button.target = &panel;
  button.handler = "OnMissing";
  EXPECT_FALSE(button.Click());
  EXPECT_TRUE(Logged("has no handler 'OnMissing'"));
  // Back to a bound name, so each refusal below comes from the one state just changed.
  button.handler = "OnOpen";
  button.interactable = false;
  EXPECT_FALSE(button.Click());
  button.interactable = true;
  button.gameObject().SetActive(false);
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(panel.opened, 0);
  engine::Destroy(panel);
  Frames(1);
  button.gameObject().SetActive(true);
  EXPECT_FALSE(button.Click());  // the target is gone: the weak reference reads null
}

TEST_F(Widgets, ASliderClampsAndNotifiesOnlyOnAChange) {
  auto& slider = Make("slider").AddComponent<ui::Slider>();
  int calls = 0;
  float last = -1.0f;
  slider.onValueChanged = [&](float v) {
    ++calls;
    last = v;
  };
  slider.SetValue(2.0f);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  // The first call clamped 2 to 1, so this one changes nothing and the count stays at 1.
  slider.SetValue(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(last, 1.0f);
  slider.SetValueWithoutNotify(0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
}
