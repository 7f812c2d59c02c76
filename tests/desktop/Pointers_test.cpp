#include "app/desktop/Pointers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/TouchControl.h"
#include "platform/ui/Widgets.h"

namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
namespace fps = platform::fps;
using namespace gz::app::desktop;

// A HUD on the reference canvas at 1280×720, pixels = canvas units, centre (640, 360):
// the move stick 200×200 at the bottom left, a fire control under a look area over the right half,
// a slider, a button, and an opaque panel that covers part of the stick.
struct PointersTest : ::testing::Test {
  engine::Engine game;
  engine::GameObject* canvas = nullptr;
  std::vector<std::pair<std::string, bool>> presses;
  Pointers::Press press = [this](std::string_view b, bool down) {
    presses.emplace_back(std::string(b), down);
  };
  ui::Slider* slider = nullptr;
  std::vector<float> heard;
  int clicks = 0;
  Pointers pointers;

  engine::GameObject& Ui(const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& g = engine::GameObject::Create(name, &canvas->transform());
    auto& rect = g.AddComponent<ui::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return g;
  }
  void Control(engine::GameObject& g, fps::TouchControl::Kind kind, const char* button = "") {
    auto& c = g.AddComponent<fps::TouchControl>();
    c.kind = kind;
    c.button = button;
  }
  void SetUp() override {
    canvas = &engine::GameObject::Create("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::CanvasScaler>();
    engine::GameObject& stick = Ui("joystick", {-440, -160}, {200, 200});  // centre (200, 200)
    stick.AddComponent<ui::Image>();
    Control(stick, fps::TouchControl::Kind::MoveStick);
    engine::GameObject& fire = Ui("fire", {500, -200}, {150, 150});  // centre (1140, 160)
    fire.AddComponent<ui::Image>();
    Control(fire, fps::TouchControl::Kind::Button, "Fire");
    engine::GameObject& pad = Ui("trackpad", {320, 0}, {640, 720});  // the right half, over the fire control
    pad.AddComponent<ui::Image>().color.a = 0.0f;
    Control(pad, fps::TouchControl::Kind::LookArea);
    engine::GameObject& bar = Ui("slider", {0, 200}, {400, 30});  // x 440 … 840, y 545 … 575
    bar.AddComponent<ui::Image>();
    slider = &bar.AddComponent<ui::Slider>();
    slider->minValue = 1.0f;
    slider->maxValue = 5.0f;
    slider->onValueChanged = [this](float v) { heard.push_back(v); };
    engine::GameObject& button = Ui("button", {0, -100}, {200, 60});  // x 540 … 740, y 230 … 290
    button.AddComponent<ui::Image>();
    button.AddComponent<ui::Button>().onClick.push_back([this] { ++clicks; });
    Ui("cover", {-440, -80}, {200, 40}).AddComponent<ui::Image>();  // over the stick's top, y 260 … 300
  }
  std::vector<UiItem> Layout() { return LayoutUi(game, 1280, 720); }
};

TEST_F(PointersTest, AFingerOnTheMoveStickPushesItFromItsCentreToItsRim) {
  const auto layout = Layout();
  ASSERT_TRUE(pointers.Down(7, 250, 200, layout, press));
  EXPECT_TRUE(pointers.Steering());
  EXPECT_NEAR(pointers.Stick().x, 0.5f, 1e-5f);
  EXPECT_NEAR(pointers.Stick().y, 0.0f, 1e-5f);
  pointers.Motion(7, 200, 0, 0, 0);  // past the rim: the whole range, no more
  EXPECT_NEAR(pointers.Stick().y, -1.0f, 1e-5f);
  pointers.Motion(7, 400, 400, 0, 0);
  EXPECT_NEAR(std::hypot(pointers.Stick().x, pointers.Stick().y), 1.0f, 1e-5f);
  EXPECT_EQ(pointers.Up(7, 400, 400, layout, press), Pointers::Lift::Held);
  EXPECT_FALSE(pointers.Steering());
  EXPECT_FALSE(pointers.Down(8, 200, 280, layout, press));  // the opaque panel over the stick takes nothing
  EXPECT_TRUE(presses.empty());
}

TEST_F(PointersTest, TheLookAreaTakesOnlyWhatTheControlsUnderItDoNot) {
  const auto layout = Layout();
  ASSERT_TRUE(pointers.Down(1, 1140, 160, layout, press));
  EXPECT_FALSE(pointers.Looking());
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0], (std::pair<std::string, bool>{"Fire", true}));
  ASSERT_TRUE(pointers.Down(2, 900, 500, layout, press));  // a second finger looks meanwhile
  EXPECT_TRUE(pointers.Looking());
  pointers.Motion(2, 930, 490, 30, 10);
  pointers.Motion(1, 1150, 170, 10, 10);  // the fire finger does not look
  EXPECT_EQ(pointers.TakeLook(), engine::Vector2(30, 10));
  EXPECT_EQ(pointers.TakeLook(), engine::Vector2(0, 0));
  pointers.Up(1, 1150, 170, layout, press);
  EXPECT_EQ(presses.back(), (std::pair<std::string, bool>{"Fire", false}));
  EXPECT_FALSE(pointers.Down(3, 300, 600, layout, press));  // nothing there
}

TEST_F(PointersTest, ASliderFollowsTheMouseOrAFingerAndItsHandlerHearsEachValue) {
  const auto layout = Layout();
  for (long long id : {Pointers::kMouse, 4LL}) {
    heard.clear();
    ASSERT_TRUE(pointers.Down(id, 540, 560, layout, press)) << id;  // a quarter along
    pointers.Motion(id, 2000, 560, 0, 0);                           // dragged past the end
    pointers.Up(id, 2000, 560, layout, press);
    ASSERT_EQ(heard.size(), 2u) << id;
    EXPECT_FLOAT_EQ(heard[0], 2.0f);
    EXPECT_FLOAT_EQ(heard[1], 5.0f);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    slider->SetValueWithoutNotify(1.0f);
  }
}

TEST_F(PointersTest, AButtonIsClickedByAFingerOrTheMouseThatLiftsOverIt) {
  const auto layout = Layout();
  int want = 0;
  for (long long id : {5LL, Pointers::kMouse}) {
    ASSERT_TRUE(pointers.Down(id, 640, 260, layout, press)) << id;
    EXPECT_EQ(clicks, want);
    EXPECT_EQ(pointers.Up(id, 650, 270, layout, press), Pointers::Lift::Clicked) << id;
    EXPECT_EQ(clicks, ++want);
    ASSERT_TRUE(pointers.Down(id, 640, 260, layout, press));
    EXPECT_EQ(pointers.Up(id, 640, 100, layout, press), Pointers::Lift::Held)
        << id;  // slid off before lifting
    EXPECT_EQ(clicks, want);
  }
}

// The mouse presses the HUD's controls as a finger does, but never looks: that is the captured
// mouse's work.
TEST_F(PointersTest, TheFreeMousePressesControlsAndHasNoLookArea) {
  const auto layout = Layout();
  ASSERT_TRUE(pointers.Down(Pointers::kMouse, 1140, 160, layout, press));
  EXPECT_EQ(presses.back(), (std::pair<std::string, bool>{"Fire", true}));
  pointers.Up(Pointers::kMouse, 1140, 160, layout, press);
  EXPECT_EQ(presses.back(), (std::pair<std::string, bool>{"Fire", false}));
  EXPECT_FALSE(pointers.Down(Pointers::kMouse, 900, 500, layout, press));
  EXPECT_FALSE(pointers.Looking());
}

}  // namespace
