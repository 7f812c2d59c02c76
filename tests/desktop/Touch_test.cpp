#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/UiLayout.h"
#include "app/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/TouchControl.h"

namespace {
namespace engine = platform::engine;
namespace fps = platform::fps;
using namespace gz::app::desktop;

void Finger(Uint32 type, float x, float y) {
  SDL_Event ev{};
  ev.type = type;
  ev.tfinger.fingerId = 3;
  ev.tfinger.x = x;
  ev.tfinger.y = y;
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

}  // namespace
