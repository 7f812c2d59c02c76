#include <gtest/gtest.h>

#include "app/desktop/UiLayout.h"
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
