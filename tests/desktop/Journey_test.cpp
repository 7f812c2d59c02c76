#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/Play.h"
#include "app/desktop/UiLayout.h"
#include "app/desktop/Window.h"
#include "desktop/SdlEvents.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Widgets.h"

// Journeys a player makes through the window's own event path: SDL events pushed into its
// queue, as a mouse and keyboard would, each step waiting for what the screen shows (the button
// the next click is for, on top at its centre). Each is judged by the store the window left on
// disk and by the screen, never by calling handlers.
namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
using namespace gz::app;
using gz::test::Click;
using gz::test::Key;
using gz::test::Push;

// The centre of a visible button bound to the handler (or captioned so), in SDL's pixels (y
// down), when a click there reaches it.
std::optional<std::pair<int, int>> Reachable(engine::Engine& game, std::string_view handler,
                                             std::string_view caption = {}) {
  const auto layout = desktop::LayoutUi(game, 1280, 720);
  for (const desktop::UiItem& item : layout) {
    const engine::GameObject& g = item.rect->gameObject();
    auto* b = g.GetComponent<ui::Button>();
    if (!b || (!handler.empty() && b->handler != handler)) continue;
    if (!caption.empty()) {
      const auto* t = g.GetComponent<ui::Text>();
      if (!t || t->text != caption) continue;
    }
    const float x = (item.pixels.x0 + item.pixels.x1) / 2, y = (item.pixels.y0 + item.pixels.y1) / 2;
    if (desktop::HitAt(layout, x, y, false).button == b)
      return std::pair{static_cast<int>(x), 720 - static_cast<int>(y)};
  }
  return std::nullopt;
}

bool Captured() {
  return SDL_GetRelativeMouseMode() == SDL_TRUE;
}

struct Step {
  std::string what;
  std::function<bool(engine::Engine&)> ready;
  std::function<void(engine::Engine&)> act = [](engine::Engine&) {};
  // What a player does while waiting (closes a hint the tutorial puts up), now and then.
  std::function<void(engine::Engine&)> meanwhile = [](engine::Engine&) {};
};

// What the screen offers: the buttons a click reaches, for a step that waited in vain.
std::string Offered(engine::Engine& game) {
  std::string names =
      "scene " + std::to_string(game.ActiveSceneIndex()) + (Captured() ? ", captured:" : ", free:");
  for (ui::Button* b : game.FindObjectsOfType<ui::Button>())
    if (b->isActiveAndEnabled() && Reachable(game, b->handler)) names += " " + b->gameObject().name;
  return names;
}

// A click on the button once it is on top, with the pointer free.
Step ClickOn(std::string what, std::string handler, std::string caption = {}) {
  return {std::move(what),
          [=](engine::Engine& g) { return !Captured() && Reachable(g, handler, caption).has_value(); },
          [=](engine::Engine& g) {
            const auto at = Reachable(g, handler, caption);
            Click(at->first, at->second);
          }};
}

// Plays the steps one after the other, each given a generous number of frames to become ready;
// then closes the window.
struct Journey {
  std::vector<Step> steps;
  std::size_t at = 0;
  std::uint64_t since = 0;
  std::string stuck;
  bool quit = false;
  static constexpr std::uint64_t kPatience = 1200;

  void operator()(engine::Engine& game, std::uint64_t frame) {
    if (at >= steps.size() || !stuck.empty()) {
      if (!quit) {
        SDL_Event ev{};
        ev.type = SDL_QUIT;
        Push(ev);
        quit = true;
      }
      return;
    }
    if (since == 0) since = frame;
    if (steps[at].ready(game)) {
      steps[at++].act(game);
      since = frame;
    } else if (frame - since > kPatience) {
      stuck = steps[at].what + " (" + Offered(game) + ")";
    } else if ((frame - since) % 30 == 29) {
      steps[at].meanwhile(game);
    }
  }
};

void ExpectWhole(const Journey& journey) {
  EXPECT_EQ(journey.stuck, "") << "stuck waiting for: " << journey.stuck;
  EXPECT_EQ(journey.at, journey.steps.size());
}

struct JourneyTest : ::testing::Test {
  std::filesystem::path folder;
  void SetUp() override {
    {
      desktop::Window probe;
      if (std::string why = probe.Open(64, 64, false); !why.empty()) GTEST_SKIP() << why;
    }
    folder = std::filesystem::temp_directory_path() / ("greyzone_journey_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  // Plays the journey in the window on the data folder; the store it left, read back from disk.
  std::unique_ptr<platform::store::SqliteStore> Play(Journey& journey, std::string& err) {
    PlayRequest request;
    request.dataDir = folder;
    request.beforeFrame = std::ref(journey);
    std::ostringstream out, errors;
    EXPECT_EQ(desktop::Play(request, out, errors), 0) << errors.str();
    err = errors.str();
    return platform::store::SqliteStore::Open(folder / platform::store::SqliteStore::kFileName);
  }
};

// From the first start into level 1, out through the pause panel to the home screen, and in again.
std::vector<Step> IntoLevelOne(bool first) {
  std::vector<Step> s;
  if (first) s.push_back(ClickOn("the welcome gift", "OnCollectOneTime"));
  s.push_back(ClickOn("PLAY on the home screen", "OnPlay"));
  s.push_back(ClickOn("level 1 on the level page", "OnLevel1"));
  s.push_back(ClickOn("START on the mission screen", "OnStart"));
  s.push_back(ClickOn("TAP TO BEGIN, with the pointer free", "OnTap"));
  s.push_back({"the mouse captured in play",
               [](engine::Engine& g) { return g.ActiveSceneIndex() == 1 && Captured(); },
               [](engine::Engine&) {},
               [](engine::Engine& g) {
                 if (auto ok = Reachable(g, "", "OK"); ok && !Captured()) Click(ok->first, ok->second);
               }});
  return s;
}

TEST_F(JourneyTest, WelcomeGiftLevelOnePauseMainMenuAndPlayAgain) {
  Journey journey;
  int energyInLevel = -1;
  journey.steps = IntoLevelOne(true);
  journey.steps.push_back({"Esc pauses", [](engine::Engine&) { return true; },
                           [&](engine::Engine&) {
                             energyInLevel = engine::PlayerPrefs::GetInt("energy");
                             Key(SDLK_ESCAPE);
                           }});
  journey.steps.push_back(ClickOn("MAIN MENU on the pause panel", "OnMainMenu"));
  for (Step& s : IntoLevelOne(false)) journey.steps.push_back(std::move(s));
  std::string err;
  auto store = Play(journey, err);
  ExpectWhole(journey);
  ASSERT_TRUE(store);
  EXPECT_GE(store->GetInt("cash", -1), 200) << "the gift";
  EXPECT_LT(store->GetInt("energy", -1), energyInLevel) << "the second start took its energy";
}

TEST_F(JourneyTest, AWinMainMenuArmoryAndABuy) {
  Journey journey;
  int cashBefore = -1;
  journey.steps = IntoLevelOne(true);
  journey.steps.push_back({"the level's one enemy down", [](engine::Engine&) { return true; },
                           [](engine::Engine&) { platform::ai::KillLiveEnemies(1); }});
  journey.steps.push_back(ClickOn("MAIN MENU on the win panel", "OnMainMenu"));
  journey.steps.push_back(ClickOn("ARMORY on the home screen", "OnShop"));
  journey.steps.push_back({"BUY on a card",
                           [](engine::Engine& g) { return !Captured() && Reachable(g, "", "BUY"); },
                           [&](engine::Engine& g) {
                             engine::PlayerPrefs::SetInt("cash", 100000);  // enough for any card
                             engine::PlayerPrefs::SetInt("gold", 100000);
                             cashBefore = 100000;
                             const auto at = Reachable(g, "", "BUY");
                             Click(at->first, at->second);
                           }});
  journey.steps.push_back({"EQUIP on the card bought",
                           [](engine::Engine& g) { return Reachable(g, "NewEquipWeapon").has_value(); }});
  std::string err;
  auto store = Play(journey, err);
  ExpectWhole(journey);
  ASSERT_TRUE(store);
  EXPECT_LT(store->GetInt("cash", -1), cashBefore) << "the price was paid";
  EXPECT_GE(store->GetInt("level", -1), 2) << "level 1 won: level 2 unlocked";
}

TEST_F(JourneyTest, SettingsOpenAndClose) {
  Journey journey;
  journey.steps.push_back(ClickOn("the welcome gift", "OnCollectOneTime"));
  journey.steps.push_back(ClickOn("SETTINGS on the home screen", "OnSetting"));
  journey.steps.push_back({"the settings over the home screen", [](engine::Engine& g) {
                             return Reachable(g, "OnSound") && !Reachable(g, "OnPlay");
                           }});
  journey.steps.push_back(ClickOn("the sound switch", "OnSound"));
  journey.steps.push_back(ClickOn("CLOSE", "crossSetting"));
  std::string err;
  auto store = Play(journey, err);
  ExpectWhole(journey);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Sound", -1), 0) << "switched off in the settings";
}

TEST_F(JourneyTest, ExitYesQuitsWithTheStoreCommitted) {
  Journey journey;
  journey.steps.push_back(ClickOn("the welcome gift", "OnCollectOneTime"));
  journey.steps.push_back(ClickOn("EXIT on the home screen", "OnEXitGame"));
  journey.steps.push_back(ClickOn("YES on the quit panel", "OnYesQuit"));
  // The game ends the loop itself: no step closes the window, so a loop that goes on runs out of patience.
  journey.steps.push_back({"the window loop ended", [](engine::Engine&) { return false; }});
  std::string err;
  auto store = Play(journey, err);
  ASSERT_TRUE(store);
  EXPECT_EQ(journey.stuck, "") << "the loop went on after YES";  // the last step never gets ready
  EXPECT_EQ(journey.at, journey.steps.size() - 1);
  EXPECT_EQ(store->GetInt("cash", -1), 200) << "the gift reached the disk";
}

}  // namespace
