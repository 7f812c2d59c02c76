#include <gtest/gtest.h>

#include "app/desktop/UiLayout.h"
#include "level/GamePlay_Controller.h"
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

// The window holds the mouse for looking only while no panel covers the level: on the pause and
// win panels the player needs the pointer to press their buttons.
TEST(UiLayout, ThePauseAndWinPanelsCoverTheLevelAndItsHudDoesNot) {
  engine::Engine game;
  engine::PlayerPrefs::SetInt("LevelCount", 6);  // past the tutorials: the whole HUD
  engine::PlayerPrefs::SetInt("level", 6);
  game.LoadScene(1);
  game.StepSeconds(5.0f);
  auto covered = [&] { return PanelCoversScreen(LayoutUi(game, 1280, 720), 1280, 720); };
  EXPECT_FALSE(covered()) << "in play";
  auto* level = gz::GamePlay_Controller::m_Instance.Get().Get();
  ASSERT_NE(level, nullptr);
  level->OnPause();
  game.StepSeconds(0.1f);
  EXPECT_TRUE(covered()) << "paused";
  level->OnResume();
  game.StepSeconds(0.1f);
  EXPECT_FALSE(covered()) << "resumed";
  level->winPanelFinal.Get()->SetActive(true);
  EXPECT_TRUE(covered()) << "won";
}

}  // namespace
