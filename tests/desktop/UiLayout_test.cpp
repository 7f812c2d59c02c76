#include "app/desktop/UiLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "level/GamePlay_Controller.h"
#include "menu/MainMenuUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Widgets.h"

namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
using namespace gz::app::desktop;

PixelRect RectOf(const std::vector<UiItem>& items, const engine::GameObject& g) {
  for (const UiItem& item : items)
    if (&item.rect->gameObject() == &g) return item.pixels;
  ADD_FAILURE() << g.name << " was not laid out";
  return {};
}

// A turned disc (the lucky wheel) carries its children round its centre; they stay upright.
TEST(UiLayout, ATurnedParentCarriesItsChildrenRoundItsPivot) {
  engine::Engine game;
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<ui::CanvasScaler>();
  engine::GameObject& disc = engine::GameObject::Create("Disc", &canvas.transform());
  disc.AddComponent<ui::RectTransform>().sizeDelta = {400.0f, 400.0f};
  engine::GameObject& slot = engine::GameObject::Create("Slot", &disc.transform());
  auto& rect = slot.AddComponent<ui::RectTransform>();
  rect.anchoredPosition = {0.0f, 100.0f};
  rect.sizeDelta = {40.0f, 20.0f};

  struct Case {
    float degrees;
    float centreX, centreY;  // of the slot, in pixels
  };
  for (const Case& c : {Case{0.0f, 640.0f, 460.0f}, Case{90.0f, 540.0f, 360.0f}, Case{-90.0f, 740.0f, 360.0f},
                        Case{180.0f, 640.0f, 260.0f}}) {
    disc.transform().SetLocalEulerAngles({0.0f, 0.0f, c.degrees});
    const PixelRect r = RectOf(LayoutUi(game, 1280, 720), slot);
    EXPECT_NEAR((r.x0 + r.x1) / 2, c.centreX, 0.01f) << c.degrees;
    EXPECT_NEAR((r.y0 + r.y1) / 2, c.centreY, 0.01f) << c.degrees;
    EXPECT_NEAR(r.width(), 40.0f, 0.01f) << c.degrees;
  }
}

// The top button bound to the handler, clicked as the setup of a screen (not what is tested).
void Press(engine::Engine& game, std::string_view handler) {
  for (ui::Button* b : game.FindObjectsOfType<ui::Button>())
    if (b->handler == handler && b->interactable && b->isActiveAndEnabled()) {
      b->Click();
      game.StepSeconds(0.2f);
      return;
    }
  ADD_FAILURE() << "no button for " << handler;
}

// A press reaches the top element that takes it; a drawn image blocks what lies beneath it, a
// dimmed button too; an image inside a button presses the button; an image that is no raycast
// target, or not drawn, lets the press through.
TEST(UiLayout, APressReachesTheTopElementThatTakesItAndAPanelBlocksWhatIsBeneath) {
  engine::Engine game;
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<ui::CanvasScaler>();
  auto element = [&](const char* name, engine::Transform* parent, engine::Vector2 size, bool button) {
    engine::GameObject& g = engine::GameObject::Create(name, parent);
    g.AddComponent<ui::RectTransform>().sizeDelta = size;
    g.AddComponent<ui::Image>();
    if (button) g.AddComponent<ui::Button>();
    return &g;
  };
  engine::GameObject* under = element("under", &canvas.transform(), {400, 400}, true);   // x 440 … 840
  engine::GameObject* panel = element("panel", &canvas.transform(), {200, 200}, false);  // x 540 … 740
  engine::GameObject* onPanel = element("onPanel", &panel->transform(), {50, 50}, true);
  engine::GameObject* icon = element("icon", &onPanel->transform(), {20, 20}, false);
  auto hit = [&](float x, bool finger = false) -> engine::GameObject* {
    const UiHit h = HitAt(LayoutUi(game, 1280, 720), x, 360, finger);
    return h.button ? &h.button->gameObject() : nullptr;
  };
  EXPECT_EQ(hit(450), under);
  EXPECT_EQ(hit(600), nullptr) << "the panel's own area";
  EXPECT_EQ(hit(600, true), nullptr);
  EXPECT_EQ(hit(630), onPanel) << "the icon presses its button";
  EXPECT_EQ(hit(620), onPanel) << "beside the icon, on the button";
  onPanel->GetComponent<ui::Button>()->interactable = false;
  EXPECT_EQ(hit(630), nullptr) << "a dimmed button blocks";
  panel->GetComponent<ui::Image>()->raycastTarget = false;
  EXPECT_EQ(hit(600), under) << "no raycast target";
  panel->GetComponent<ui::Image>()->raycastTarget = true;
  panel->GetComponent<ui::Image>()->color.a = 0.0f;
  EXPECT_EQ(hit(600), under) << "not drawn";
  (void)icon;
}

struct Screen {
  const char* name;
  int scene;
  const char* panel;  // the top screen's own panel
  std::function<void(engine::Engine&)> show;
};

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens{
      {"home with the welcome gift", 0, "startReward", [](engine::Engine&) {}},
      {"lottery", 0, "LotteryPanel",
       [](engine::Engine& g) {
         Press(g, "OnCollectOneTime");
         Press(g, "ShowLotteryPanel");
       }},
      {"settings", 0, "settingPanel",
       [](engine::Engine& g) {
         Press(g, "OnCollectOneTime");
         Press(g, "OnSetting");
       }},
      {"pause", 1, "pausePanel", [](engine::Engine& g) { Press(g, "OnPause"); }},
      {"win", 1, "winPanelFinal",
       [](engine::Engine& g) {
         gz::GamePlay_Controller::m_Instance.Get().Get()->winPanelFinal.Get()->SetActive(true);
         g.StepSeconds(0.1f);
       }},
  };
  return screens;
}

engine::Engine& Open(engine::Engine& game, const Screen& s) {
  if (s.scene == 1) {
    engine::PlayerPrefs::SetInt("LevelCount", 6);  // past the tutorials: the whole HUD
    engine::PlayerPrefs::SetInt("level", 6);
  }
  game.LoadScene(s.scene);
  game.StepSeconds(s.scene == 1 ? 5.0f : 1.0f);
  s.show(game);
  return game;
}

// Over a screen with a panel up, no point of the window reaches an element of the screens it
// covers, by mouse or by finger: whatever a press takes lies on the panel or above it.
TEST(UiLayout, NoPointOverAPanelReachesAnElementOfTheScreenItCovers) {
  for (const Screen& s : Screens()) {
    engine::Engine game;
    Open(game, s);
    const auto layout = LayoutUi(game, 1280, 720);
    std::size_t panel = layout.size();
    for (std::size_t k = 0; k < layout.size(); ++k)
      if (layout[k].rect->gameObject().name == s.panel) panel = k;
    ASSERT_LT(panel, layout.size()) << s.name << ": " << s.panel << " is not on screen";
    const PixelRect& area = layout[panel].pixels;
    int reached = 0;
    bool told = false;  // one point is enough to tell per screen
    for (float y = 1; y < 720 && !told; y += 8)
      for (float x = 1; x < 1280 && !told; x += 8) {
        if (!area.Contains(x, y)) continue;
        for (bool finger : {false, true}) {
          const UiHit hit = HitAt(layout, x, y, finger);
          if (!hit.Takes()) continue;
          ++reached;
          const auto k = static_cast<std::size_t>(hit.item - layout.data());
          EXPECT_GT(k, panel) << s.name << ": (" << x << ", " << y << ") reaches "
                              << hit.item->rect->gameObject().name << " beneath " << s.panel;
          told = told || k <= panel;
        }
      }
    EXPECT_GT(reached, 0) << s.name << ": nothing on the panel takes a press";
  }
}

// The window holds the mouse for looking only while the level is in play with nothing up that
// is for the pointer: its panels, an instruction, the tap that begins the tutorial level.
TEST(UiLayout, TheScreenWantsThePointerOnEveryPanelAndOverlayAndNotOverTheHud) {
  std::vector<const ui::Button*> tapped;
  auto wants = [&](engine::Engine& game) {
    return ScreenWantsPointer(LayoutUi(game, 1280, 720), 1280, 720, tapped);
  };
  auto tap = [&](engine::Engine& game) {
    for (ui::Button* b : game.FindObjectsOfType<ui::Button>())
      if (b->isActiveAndEnabled() && WaitsForPress(*b)) tapped.push_back(b);
  };
  {
    engine::Engine game;
    engine::PlayerPrefs::SetInt("LevelCount", 6);
    engine::PlayerPrefs::SetInt("level", 6);
    game.LoadScene(1);
    game.StepSeconds(5.0f);
    EXPECT_TRUE(wants(game)) << "TAP TO BEGIN";
    tap(game);
    EXPECT_FALSE(wants(game)) << "in play";
    auto* level = gz::GamePlay_Controller::m_Instance.Get().Get();
    ASSERT_NE(level, nullptr);
    level->OnPause();
    game.StepSeconds(0.1f);
    EXPECT_TRUE(wants(game)) << "paused";
    level->OnResume();
    game.StepSeconds(0.1f);
    EXPECT_FALSE(wants(game)) << "resumed";
    level->loseLabel.Get()->SetActive(true);
    EXPECT_TRUE(wants(game)) << "lost";
    level->loseLabel.Get()->SetActive(false);
    level->winPanelFinal.Get()->SetActive(true);
    EXPECT_TRUE(wants(game)) << "won";
  }
  tapped.clear();
  {
    engine::Engine game;  // a fresh store: the tutorial level
    game.LoadScene(1);
    game.StepSeconds(3.0f);
    EXPECT_TRUE(wants(game)) << "TAP TO BEGIN";
    Press(game, "OnNextInstruction");
    EXPECT_TRUE(wants(game)) << "an instruction";
  }
  tapped.clear();
  {
    engine::Engine game;
    engine::PlayerPrefs::SetInt("LevelCount", 1);
    engine::PlayerPrefs::SetInt("PrimaryWeapon", 1);
    game.LoadScene(2);
    game.StepSeconds(3.0f);
    EXPECT_FALSE(wants(game)) << "the chapter level in play";
  }
  {
    engine::Engine game;
    game.LoadScene(0);
    game.StepSeconds(1.0f);
    EXPECT_TRUE(wants(game)) << "the menu";
  }
}

// The lottery strip is moved by its local position under a scroll view scaled to world units:
// its cells lie side by side a cell apart, and the cell the draw stops on lies under the marker.
TEST(UiLayout, TheLotteryStripsCellsLieSideBySideAndTheStoppedOneUnderTheMarker) {
  engine::Engine game;
  game.LoadScene(0);
  game.StepSeconds(1.0f);
  auto* menu = engine::FindObjectOfType<gz::MainMenuUI>();
  ASSERT_NE(menu, nullptr);
  menu->ShowLotteryPanel();
  engine::GameObject* strip = menu->Content.Get();
  ASSERT_NE(strip, nullptr);
  const engine::Transform* marker = menu->LotteryPanel.Get()->transform().Find("lotteryMarker");
  ASSERT_NE(marker, nullptr);
  const auto& cells = strip->transform().Children();
  // The cell under the marker; every cell a cell's width on from the one before.
  auto cellUnderMarker = [&] {
    const auto layout = LayoutUi(game, 1280, 720);
    const PixelRect mark = RectOf(layout, marker->gameObject());
    const float markX = (mark.x0 + mark.x1) / 2;
    int under = -1;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const PixelRect cell = RectOf(layout, cells[k]->gameObject());
      if (k > 0) {
        const PixelRect before = RectOf(layout, cells[k - 1]->gameObject());
        EXPECT_NEAR(cell.x0 - before.x0, 200.0f, 0.01f) << "cell " << k;
        EXPECT_EQ(cell.y0, before.y0) << "cell " << k;
      }
      if (cell.x0 <= markX && markX < cell.x1) under = static_cast<int>(k);
    }
    return under;
  };
  for (const int reward : {1, 7, 16}) {
    strip->transform().localPosition.x = -2674.0f - static_cast<float>(reward - 1) * 200.0f;
    EXPECT_EQ(cellUnderMarker(), reward);
  }
  // A draw scrolls the strip in world units until the won cell is under the marker.
  engine::PlayerPrefs::SetInt("gold", 500);
  menu->OnLotteryByGold();
  ASSERT_TRUE(menu->isScroll);
  for (int i = 0; i < 600 && menu->isScroll; ++i) game.Step(1.0f / 60.0f);
  ASSERT_FALSE(menu->isScroll);
  EXPECT_EQ(cellUnderMarker(), menu->RewardIndex);
}

}  // namespace
