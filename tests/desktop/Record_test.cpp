#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/Play.h"
#include "app/desktop/UiLayout.h"
#include "app/desktop/Window.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptFile.h"
#include "desktop/SdlEvents.h"
#include "platform/engine/Engine.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Widgets.h"

namespace {
namespace engine = platform::engine;
using namespace gz::app;
using gz::test::Key;
using gz::test::Mouse;
using gz::test::Push;

// A left click in the middle of the button bound to that handler, where the window lays it out.
bool ClickOn(engine::Engine& game, std::string_view handler) {
  for (const desktop::UiItem& item : desktop::LayoutUi(game, 1280, 720)) {
    auto* b = item.rect->gameObject().GetComponent<platform::ui::Button>();
    if (!b || b->handler != handler || !b->interactable) continue;
    const int x = static_cast<int>((item.pixels.x0 + item.pixels.x1) / 2);
    const int y = 720 - static_cast<int>((item.pixels.y0 + item.pixels.y1) / 2);  // SDL's y runs down
    Mouse(SDL_BUTTON_LEFT, true, x, y);
    Mouse(SDL_BUTTON_LEFT, false, x, y);
    return true;
  }
  return false;
}

// A player in the window: the menu's first start by mouse clicks, then in level 1 a walk on the
// keys, a look with the mouse, a zoom and a weapon change, and the window closed.
struct Player {
  std::vector<std::string> missing;
  int step = 0;
  std::uint64_t at = 60;  // the frame of the next step
  std::uint64_t inLevel = 0;

  void operator()(engine::Engine& game, std::uint64_t frame) {
    if (frame < at) return;
    auto click = [&](std::string_view handler, std::uint64_t next) {
      if (!ClickOn(game, handler)) missing.emplace_back(handler);
      at = frame + next;
    };
    switch (step++) {
      case 0:
        return click("OnCollectOneTime", 30);
      case 1:
        return click("OnPlay", 20);
      case 2:
        return click("OnLevel1", 20);
      case 3:
        return click("OnStart", 1);
      case 4:
        if (game.ActiveSceneIndex() != 1) {  // the mission screen's loading runs
          --step;
          return;
        }
        at = frame + 30;
        return;
      case 5:
        return click("OnTap", 10);  // the mouse looks once the level has begun
      case 6:
        Key(SDLK_w, true);
        at = frame + 40;
        return;
      case 7: {
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.xrel = 60;
        ev.motion.yrel = -20;
        Push(ev);
        Mouse(SDL_BUTTON_RIGHT, true);
        at = frame + 10;
        return;
      }
      case 8:
        Mouse(SDL_BUTTON_RIGHT, false);
        Key(SDLK_e, true);
        Key(SDLK_e, false);
        Key(SDLK_w, false);
        at = frame + 20;
        return;
      default: {
        SDL_Event ev{};
        ev.type = SDL_QUIT;
        Push(ev);
        at = frame + 1000;
      }
    }
  }
};

// Needs a display (the CTest case runs it under xvfb-run); skipped without one.
TEST(WindowRecord, ASessionPlayedInTheWindowReplaysHeadlessToTheSameEnd) {
  {
    desktop::Window probe;
    if (std::string why = probe.Open(64, 64, false); !why.empty()) GTEST_SKIP() << why;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("greyzone_record_window_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data");
  {
    auto store =
        platform::store::SqliteStore::Open(folder / "data" / platform::store::SqliteStore::kFileName);
    ASSERT_TRUE(store);
    store->SetFloat("MouseSensitivity", 0.9f);
    store->EndFrame();
    store->Drain();
  }
  PlayRequest request;
  request.dataDir = folder / "data";
  request.record = folder / "session.gz";
  request.seed = 4;
  Player player;
  request.beforeFrame = std::ref(player);
  std::ostringstream out, err;
  ASSERT_EQ(desktop::Play(request, out, err), 0) << err.str();
  EXPECT_TRUE(player.missing.empty()) << player.missing.front();

  const gz::app::script::ScriptText recorded = gz::app::script::ReadScriptFile(request.record);
  ASSERT_EQ(recorded.error, "");
  ASSERT_FALSE(recorded.cutOff);
  const std::string& s = recorded.text;
  for (const char* line :
       {"seed 4\n", "set float MouseSensitivity 0.9\n", "press MainMenuUI.OnCollectOneTime\n",
        "press MissionController.OnStart\n", "expect scene 1\n", "move 0 1\n", "look ", "input Zoom down\n",
        "input \"Select Next Weapon\" down\n", "move 0 0\n", "expect position Player "})
    EXPECT_NE(s.find(line), std::string::npos) << line << "\n" << s;
  // The mouse's 60 by -20 pixels turn 0.1° a pixel times the sensitivity, and are written as the
  // degrees they turned: 2.7 for the slider's 0.6, which the game's first start stores over the 0.9.
  float lookX = 0.0f, lookY = 0.0f;
  const auto look = s.find("\nlook ");
  ASSERT_NE(look, std::string::npos) << s;
  ASSERT_EQ(std::sscanf(s.c_str() + look, "\nlook %f %f", &lookX, &lookY), 2) << s;
  EXPECT_NEAR(lookX, 60 * 0.27f, 1e-3) << s;
  EXPECT_NEAR(lookY, 20 * 0.27f, 1e-3) << s;

  // Replayed headless, in memory, the session ends where the window's did.
  gz::app::script::RunOptions options;
  std::ostringstream replayOut, replayErr;
  EXPECT_EQ(gz::app::script::ScenarioRunner(options, replayOut, replayErr).RunFile(request.record), 0)
      << replayErr.str() << s;
  std::filesystem::remove_all(folder);
}

}  // namespace
