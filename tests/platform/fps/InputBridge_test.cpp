#include "platform/fps/InputBridge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

#include "level/GamePlay_Controller.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/Cursor.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/MouseLook.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "support/TutorialSpy.h"

namespace platform::fps {
namespace {

using gz::GamePlay_Controller;  // the real level controller: the bridge finds it by its bound name

class InputBridgeTest : public ::testing::Test {
 protected:
  InputBridgeTest()
      : input(engine::GameObject::Create("Player").AddComponent<InputBridge>()),
        ui(engine::GameObject::Create("GameUI")),
        level(ui.AddComponent<GamePlay_Controller>()) {
    ui.tag = "GameUI";
    run.StepFrames(1);  // the level has started
  }
  engine::Engine run;
  InputBridge& input;
  engine::GameObject& ui;
  GamePlay_Controller& level;
};

TEST_F(InputBridgeTest, AGrenadeRequestIsOnePressAndIsCleared) {
  level.grenade = true;
  // The first frame takes the request and raises the press; the second finds no request and drops
  // it, so the press lasts one frame.
  run.StepFrames(1);
  EXPECT_FALSE(level.grenade);
  EXPECT_TRUE(input.throwGrenadePressed);
  run.StepFrames(1);
  EXPECT_FALSE(input.throwGrenadePressed);
}

TEST_F(InputBridgeTest, InjectionRequestsToggleBulletTime) {
  level.injection = true;
  run.StepFrames(1);
  EXPECT_FALSE(level.injection);
  EXPECT_TRUE(input.bulletTime);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  // A resume to 1 during bullet time is halved again.
  engine::Time::SetTimeScale(1.0f);
  run.StepFrames(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  // The second request switches the mode off and brings the scale back from 0.5 to 1.
  level.injection = true;
  run.StepFrames(1);
  EXPECT_FALSE(input.bulletTime);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InputBridgeTest, BulletTimeLeavesAFrozenGameFrozen) {
  engine::Time::SetTimeScale(0.0f);
  level.injection = true;
  run.StepFrames(1);
  EXPECT_TRUE(input.bulletTime);
  // The mode and the clock are separate: the flag goes on, but the scale stays at 0, so a paused
  // game doesn't start to move.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(InputBridgeTest, WithoutALevelControllerThereAreNoRequests) {
  level.grenade = true;
  // The request was raised but not yet taken, so it is lost together with its component.
  engine::Destroy(&level);
  run.StepFrames(2);
  EXPECT_FALSE(input.throwGrenadePressed);
  EXPECT_FALSE(input.bulletTime);
}

// The bridge knows the level only as LevelRequests: whatever implements them on the HUD object
// serves, and a replacement is found once the first is gone.
class ScriptedRequests final : public engine::Component, public LevelRequests {
 public:
  // Reads and clears in one step, so one request can't be taken twice.
  bool TakeGrenadeRequest() override { return std::exchange(grenade, false); }
  bool TakeInjectionRequest() override { return false; }
  bool grenade = false;
};

TEST_F(InputBridgeTest, AnyLevelRequestsOnTheHudObjectServeAndAreFoundAgain) {
  engine::Destroy(&level);
  // One frame passes with no source of requests at all, so the bridge has to get along without one
  // and look again later.
  run.StepFrames(1);
  auto& replacement = ui.AddComponent<ScriptedRequests>();
  replacement.grenade = true;
  run.StepFrames(1);
  EXPECT_TRUE(input.throwGrenadePressed);
  EXPECT_FALSE(replacement.grenade);
}

// The names a script or a scene's touch control writes: each is one button, held until let go; any
// other name, a near miss included, is none (the script refuses it with the list of names).
TEST_F(InputBridgeTest, EveryButtonHasOneExactName) {
  using B = InputBridge::Button;
  struct Case {
    std::string_view name;
    B button;
  };
  for (const Case c :
       {Case{"Fire", B::Fire}, Case{"Zoom", B::Zoom}, Case{"Select Next Weapon", B::SelectNext},
        Case{"Select Previous Weapon", B::SelectPrevious}, Case{"Mouse Wheel Up", B::WheelUp},
        Case{"Mouse Wheel Down", B::WheelDown}, Case{"Pad Left", B::PadLeft}, Case{"Pad Right", B::PadRight},
        Case{"Pad Down", B::PadDown}, Case{"Holster Weapon", B::Holster}, Case{"Drop Weapon", B::Drop},
        Case{"Select Grenade", B::SelectGrenade}, Case{"Throw Grenade", B::ThrowGrenade},
        Case{"Toggle Camera", B::ToggleCamera}, Case{"Weapon 1", B::Weapon1}, Case{"Weapon 9", B::Weapon9},
        Case{"Reload", B::Reload}, Case{"Jump", B::Jump}, Case{"Crouch", B::Crouch}}) {
    ASSERT_EQ(InputBridge::ButtonNamed(c.name), c.button) << c.name;
    EXPECT_EQ(InputBridge::kButtonNames[static_cast<std::size_t>(c.button)], c.name);
    EXPECT_FALSE(input.GetButton(c.button)) << c.name;
    input.SetButton(c.button, true);
    EXPECT_TRUE(input.GetButton(c.button)) << c.name;
  }
  input.SetButton(B::Fire, false);
  EXPECT_FALSE(input.GetButton(B::Fire));
  EXPECT_TRUE(input.GetButton(B::Zoom)) << "the others stay held";
  for (const std::string_view unknown : {"fire", "Fire ", "Weapon 0", "Weapon 10", "Jetpack", ""})
    EXPECT_EQ(InputBridge::ButtonNamed(unknown), std::nullopt) << '"' << unknown << '"';
  EXPECT_FALSE(input.GetButton(B::Count));
}

TEST_F(InputBridgeTest, NumberKeysAreABoundArray) {
  input.numberPressed[4] = true;
  const engine::MemberInfo* keys = engine::Reflection::Find("InputBridge")->Find("numberPressed");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->type, "bool[]");
  EXPECT_EQ(keys->size(&input), 9u);
  EXPECT_EQ(std::get<bool>(keys->getAt(&input, 4)), true);
  // Valid indices are 0 to 8. One past the end gives an empty value instead of reading outside the
  // array.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(keys->getAt(&input, 9)));
}

TEST_F(InputBridgeTest, ButtonsDownAreReportedToTheTutorialEveryFrame) {
  auto& lesson = ui.AddComponent<gz::test::TutorialSpy>();
  using B = InputBridge::Button;
  struct Case {
    B button;
    PlayerAction action;
  };
  for (const Case c :
       {Case{B::Zoom, PlayerAction::Zoom}, Case{B::Fire, PlayerAction::Fire},
        Case{B::SelectNext, PlayerAction::NextWeapon}, Case{B::ThrowGrenade, PlayerAction::ThrowGrenade}}) {
    const std::string_view name = InputBridge::kButtonNames[static_cast<std::size_t>(c.button)];
    lesson.reports.clear();
    input.SetButton(c.button, true);
    run.StepFrames(3);
    input.SetButton(c.button, false);
    run.StepFrames(2);
    EXPECT_EQ(lesson.Count(c.action), 3) << name;
    EXPECT_EQ(lesson.reports.size(), 3u) << name;
  }
  lesson.reports.clear();
  level.grenade = true;  // the HUD's grenade button
  run.StepFrames(2);
  EXPECT_EQ(lesson.Count(PlayerAction::ThrowGrenade), 1);
}

TEST_F(InputBridgeTest, AMoveCountsAtFourTenthsAfterTenFramesOutOfTheDeadZone) {
  auto& lesson = ui.AddComponent<gz::test::TutorialSpy>();
  // Slight pushes, however long, are no move.
  input.moveHorizontal = 0.3f;
  input.moveVertical = 0.2f;  // 0.36 of the range
  run.StepFrames(30);
  EXPECT_EQ(lesson.Count(PlayerAction::Move), 0);
  // Frames outside the dead zone are counted even when the push is too weak to be a move. The
  // counter is then reset so that the second half starts from zero.
  EXPECT_EQ(input.moveFramesOutside, 30);
  input.moveFramesOutside = 0;
  // A full push counts from the tenth frame out of the dead zone on.
  input.moveHorizontal = 0.0f;
  input.moveVertical = 0.05f;  // inside the dead zone: not counted
  // If these five frames were counted, the move would be reported after five frames of the
  // stronger push instead of ten.
  run.StepFrames(5);
  input.moveVertical = 0.4f;
  run.StepFrames(9);
  EXPECT_EQ(lesson.Count(PlayerAction::Move), 0);
  run.StepFrames(1);
  EXPECT_EQ(lesson.Count(PlayerAction::Move), 1);
}

// A look turns the body and pitches the pivot below it, up to the limit, for one frame only; a
// frozen game takes none.
TEST_F(InputBridgeTest, ALookTurnsTheBodyAndPitchesThePivotForOneFrame) {
  engine::GameObject& pivot = engine::GameObject::Create("CameraMain", &input.transform());
  pivot.AddComponent<MouseLook>();
  auto& device = DeviceInput::Current();
  auto yaw = [&] { return input.transform().eulerAngles().y; };
  auto pitch = [&] {
    const float x = pivot.transform().localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
  };
  device.AddLook(30.0f, 10.0f);
  device.AddLook(10.0f, 0.0f);  // deltas of one frame add up
  run.StepFrames(3);
  EXPECT_NEAR(yaw(), 40.0f, 1e-3);
  EXPECT_NEAR(pitch(), -10.0f, 1e-3);  // up is a negative turn about x
  for (const float dy : {500.0f, -500.0f}) {
    device.AddLook(0.0f, dy);
    run.StepFrames(1);
    EXPECT_NEAR(pitch(), dy > 0 ? -InputBridge::kPitchLimit : InputBridge::kPitchLimit, 1e-3) << dy;
  }
  engine::Time::SetTimeScale(0.0f);
  device.AddLook(45.0f, 0.0f);
  run.StepFrames(1);
  engine::Time::SetTimeScale(1.0f);
  run.StepFrames(1);
  EXPECT_NEAR(yaw(), 40.0f, 1e-3);
}

// The mouse's motion comes as pixels, y down; the bridge turns it at the pivot's sensitivity, as
// much per pixel as the window always turned it, and adds a script's degrees of the same frame.
TEST_F(InputBridgeTest, ThePointersPixelsTurnAtTheLooksSensitivity) {
  auto& device = DeviceInput::Current();
  auto yaw = [&] {
    const float y = input.transform().eulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  };
  device.AddPointerMotion(50.0f, 0.0f);  // no pivot: sensitivity 1
  run.StepFrames(1);
  EXPECT_NEAR(yaw(), 5.0f, 1e-3);
  engine::GameObject& pivot = engine::GameObject::Create("CameraMain", &input.transform());
  auto& look = pivot.AddComponent<MouseLook>();
  look.sensitivity = 2.5f;
  device.AddPointerMotion(-30.0f, 20.0f);
  device.AddPointerMotion(-10.0f, 0.0f);  // motions of one frame add up
  device.AddLook(1.0f, 0.5f);
  const engine::Vector2 turn = input.LookDegrees(device);
  EXPECT_NEAR(turn.x, 1.0f - 40.0f * 0.25f, 1e-4);
  EXPECT_NEAR(turn.y, 0.5f - 20.0f * 0.25f, 1e-4);
  run.StepFrames(1);
  EXPECT_NEAR(yaw(), 5.0f + 1.0f - 10.0f, 1e-3);
  const float pitch = pivot.transform().localEulerAngles().x;
  EXPECT_NEAR(pitch, 4.5f, 1e-3) << "the mouse moved down: the view pitches down";
  run.StepFrames(1);
  EXPECT_EQ(input.LookDegrees(device), engine::Vector2(0.0f)) << "a motion lasts one frame";
  EXPECT_NEAR(yaw(), -4.0f, 1e-3);
}

// Move fields written directly (a bot, a designer) stay put until a stick is used; from then on the
// stick drives them, on a bridge made later too, and walks the body while the game holds the pointer.
TEST_F(InputBridgeTest, AStickOnceSetDrivesTheMoveFieldsAndWalksWhileThePointerIsHeld) {
  input.moveVertical = 1.0f;
  run.StepFrames(10);
  EXPECT_FLOAT_EQ(input.moveVertical, 1.0f);
  EXPECT_FLOAT_EQ(input.transform().position().z, 0.0f);  // no stick: no walk
  DeviceInput::Current().SetMove(0.0f, 0.5f);
  Cursor::visible = true;  // a panel holds the pointer
  run.StepFrames(6);
  EXPECT_FLOAT_EQ(input.moveVertical, 0.5f);
  EXPECT_FLOAT_EQ(input.transform().position().z, 0.0f);
  Cursor::visible = false;
  run.StepFrames(6);
  EXPECT_NEAR(input.transform().position().z, 6 * InputBridge::kWalkSpeed * 0.5f / 60.0f, 1e-4);
  auto& later = engine::GameObject::Create("Player2").AddComponent<InputBridge>();
  run.StepFrames(1);
  EXPECT_FLOAT_EQ(later.moveVertical, 0.5f);
}

// The stick walks up to a wall and no farther; pushed aslant, the body slides along it. A trigger
// volume and what the body carries are not in the way.
TEST_F(InputBridgeTest, AWalkStopsShortOfAWallAndSlidesAlongIt) {
  auto box = [](const char* name, engine::Vector3 at, engine::Vector3 size, bool trigger, int layer) {
    engine::GameObject& g = engine::GameObject::Create(name);
    g.layer = layer;
    g.transform().SetPosition(at);
    g.transform().localScale = size;
    g.AddComponent<physics::BoxCollider>().isTrigger = trigger;
  };
  input.gameObject().layer = 11;
  box("Wall", {0.0f, 0.0f, 3.0f}, {20.0f, 3.0f, 0.5f}, false, 0);  // near face at z 2.75
  box("Volume", {0.0f, 0.0f, 1.5f}, {20.0f, 3.0f, 0.5f}, true, 0);
  box("Body", {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, false, 11);
  box("Gun", {0.0f, 0.0f, 0.45f}, {0.04f, 0.04f, 0.04f}, false, 0);  // carried just past the body's reach
  for (const char* carried : {"Body", "Gun"})
    engine::GameObject::Find(carried)->transform().SetParent(&input.transform());
  Cursor::visible = false;
  DeviceInput::Current().SetMove(0.0f, 1.0f);
  run.StepFrames(120);  // 8 m of stick
  const float stop = 2.75f - InputBridge::kBodyRadius;
  EXPECT_LE(input.transform().position().z, stop);
  EXPECT_GT(input.transform().position().z, stop - InputBridge::kWalkSpeed / 60.0f);
  DeviceInput::Current().SetMove(1.0f, 1.0f);
  run.StepFrames(60);
  EXPECT_LE(input.transform().position().z, stop);
  EXPECT_NEAR(input.transform().position().x, InputBridge::kWalkSpeed * std::sqrt(0.5f), 0.1f);
  DeviceInput::Current().SetMove(0.0f, 0.0f);
}

// What a walk presses against hears of it as the body's collision, once a press: the pickups that
// act on a touch are picked up by walking into them.
struct TouchCounter final : engine::Component {
  int touches = 0;
  void OnCollisionEnter(physics::Collision& c) override {
    if (c.gameObject && c.gameObject->CompareTag("Player")) ++touches;
  }
};

TEST_F(InputBridgeTest, AWalkIntoACrateTouchesItOncePerPress) {
  input.gameObject().tag = "Player";
  input.gameObject().layer = 11;
  input.gameObject().AddComponent<physics::BoxCollider>();
  engine::GameObject& crate = engine::GameObject::Create("Crate");
  crate.transform().SetPosition({0.0f, 0.0f, 2.0f});
  crate.AddComponent<physics::BoxCollider>();
  auto& counter = crate.AddComponent<TouchCounter>();
  Cursor::visible = false;
  DeviceInput::Current().SetMove(0.0f, 1.0f);
  run.StepFrames(60);  // up to it, then pushing on
  EXPECT_EQ(counter.touches, 1);
  DeviceInput::Current().SetMove(0.0f, 0.0f);
  run.StepFrames(2);
  DeviceInput::Current().SetMove(0.0f, 1.0f);
  run.StepFrames(10);
  EXPECT_EQ(counter.touches, 2) << "a new push is a new press";
  DeviceInput::Current().SetMove(0.0f, 0.0f);
}

}  // namespace
}  // namespace platform::fps
