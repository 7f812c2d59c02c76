#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/UiLayout.h"
#include "app/desktop/Window.h"
#include "level/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/TouchControl.h"
#include "platform/fps/WeaponBehavior.h"
#include "weapons/PlayerWeapons.h"

namespace {
namespace engine = platform::engine;
namespace fps = platform::fps;
using namespace gz::app::desktop;

void Finger(Uint32 type, float x, float y, float dx = 0.0f, float dy = 0.0f) {
  SDL_Event ev{};
  ev.type = type;
  ev.tfinger.fingerId = 3;
  ev.tfinger.x = x;
  ev.tfinger.y = y;
  ev.tfinger.dx = dx;
  ev.tfinger.dy = dy;
  SDL_PushEvent(&ev);
}

// Needs a display (the CTest case runs it under xvfb-run); skipped without one.
TEST(WindowTouch, AFingerOnTheMoveStickOfALevelWalksThePlayer) {
  Window window;
  if (std::string why = window.Open(1280, 720, false); !why.empty()) GTEST_SKIP() << why;
  engine::Engine game;
  engine::PlayerPrefs::SetInt("LevelCount", 6);  // past the tutorials: the whole HUD
  game.LoadScene(1);
  game.StepSeconds(5.0f);
  window.Draw(game);
  PixelRect stick;
  for (const UiItem& item : LayoutUi(game, window.width(), window.height()))
    if (const auto* c = item.rect->gameObject().GetComponent<fps::TouchControl>();
        c && c->kind == fps::TouchControl::Kind::MoveStick)
      stick = item.pixels;
  ASSERT_GT(stick.width(), 0.0f) << "no move stick on screen";
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  ASSERT_TRUE(player);
  const engine::Vector3 start = player->transform().position();
  const engine::Vector3 ahead = player->transform().forward();

  // Pushed three quarters of the way up: forward at three quarters of the walking speed.
  const float x = (stick.x0 + stick.x1) / 2, y = (stick.y0 + stick.y1) / 2 + stick.height() * 0.375f;
  Finger(SDL_FINGERDOWN, x / window.width(), 1.0f - y / window.height());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      window.HandleEvents(game, true, 1.0f / 60.0f);
      game.Step(1.0f / 60.0f);
      window.AfterStep(game);
    }
  };
  frames(30);
  EXPECT_NEAR(player->GetComponent<fps::InputBridge>()->moveVertical, 0.75f, 0.01f);
  const engine::Vector3 moved = player->transform().position() - start;
  EXPECT_GT(glm::dot(moved, ahead), 0.5f);
  Finger(SDL_FINGERUP, x / window.width(), 1.0f - y / window.height());
  frames(1);
  const engine::Vector3 stopped = player->transform().position();
  frames(30);
  EXPECT_LT(glm::distance(player->transform().position(), stopped), 1e-4f);
  EXPECT_EQ(player->GetComponent<fps::InputBridge>()->moveVertical, 0.0f);
}

// The chapter level (scene 2) in play through the window: its HUD's own controls under a finger.
struct ChapterTouch : ::testing::Test {
  Window window;
  engine::Engine game;
  engine::GameObject* player = nullptr;

  void SetUp() override {
    if (std::string why = window.Open(1280, 720, false); !why.empty()) GTEST_SKIP() << why;
    engine::PlayerPrefs::SetInt("LevelCount", 1);
    engine::PlayerPrefs::SetInt("PrimaryWeapon", 1);  // the first start's rifle
    game.LoadScene(2);
    game.StepSeconds(3.0f);  // past the weapon's first raise
    window.Draw(game);
    player = engine::GameObject::FindWithTag("Player");
    ASSERT_TRUE(player);
  }
  // The centre of the active HUD element with that name, as a finger position (fractions, y down).
  std::pair<float, float> At(std::string_view name) {
    for (const UiItem& item : LayoutUi(game, window.width(), window.height()))
      if (item.rect->gameObject().name == name)
        return {(item.pixels.x0 + item.pixels.x1) / 2 / static_cast<float>(window.width()),
                1.0f - (item.pixels.y0 + item.pixels.y1) / 2 / static_cast<float>(window.height())};
    ADD_FAILURE() << name << " is not on screen";
    return {-1.0f, -1.0f};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      window.HandleEvents(game, true, 1.0f / 60.0f);
      game.Step(1.0f / 60.0f);
      window.AfterStep(game);
      window.Draw(game);
    }
  }
};

// The trackpad is a look area and still the controller's pointer-down button: a drag turns the
// player, and the lift over it shows the action buttons.
TEST_F(ChapterTouch, ADragOnTheTrackpadTurnsThePlayerAndTheLiftTapsIt) {
  const auto [x, y] = At("trackpad");
  const engine::Vector3 ahead = player->transform().forward(), right = player->transform().right();
  auto* controller = engine::FindObjectOfType<gz::GameController>();
  ASSERT_TRUE(controller);
  ASSERT_FALSE(controller->zoom.Get()->activeSelf());
  Finger(SDL_FINGERDOWN, x, y);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    Finger(SDL_FINGERMOTION, x + 0.005f * static_cast<float>(i), y, 0.005f, 0.0f);
    Frames(1);
  }
  const engine::Vector3 now = player->transform().forward();
  EXPECT_LT(glm::dot(now, ahead), 0.99f) << "not turned";
  EXPECT_GT(glm::dot(now, right), 0.0f) << "a drag to the right turns to the right";
  EXPECT_FALSE(controller->zoom.Get()->activeSelf()) << "clicked before the lift";
  Finger(SDL_FINGERUP, x + 0.05f, y);
  Frames(1);
  EXPECT_TRUE(controller->zoom.Get()->activeSelf()) << "the lift over the trackpad taps OnPointerDown";
}

// The fire button holds the input bridge's fire while the finger is on it.
TEST_F(ChapterTouch, AFingerOnTheFireButtonFiresTheWeaponInHand) {
  auto* weapons = engine::FindObjectOfType<gz::PlayerWeapons>();
  ASSERT_TRUE(weapons);
  fps::WeaponBehavior* weapon = weapons->WeaponAt(weapons->currentWeapon);
  ASSERT_TRUE(weapon && weapon->canFire) << "no weapon in hand";
  const int loaded = weapon->magazineBullets;
  auto* controller = engine::FindObjectOfType<gz::GameController>();
  ASSERT_TRUE(controller);
  const char* fire = controller->burstFire.Get()->activeSelf() ? "burstFire" : "simpleFire";
  const auto [x, y] = At(fire);
  Finger(SDL_FINGERDOWN, x, y);
  Frames(20);
  EXPECT_LT(weapon->magazineBullets, loaded - 1) << "held fire shoots more than once";
  Finger(SDL_FINGERUP, x, y);
  Frames(2);
  const int left = weapon->magazineBullets;
  Frames(20);
  EXPECT_EQ(weapon->magazineBullets, left) << "still firing after the lift";
}

}  // namespace
