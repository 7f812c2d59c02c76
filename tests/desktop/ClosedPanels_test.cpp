// A closed menu panel (settings, credits) stays active, as the game has it, but its clip has taken
// it below the canvas: out of the picture and out of reach of clicks.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <osg/Image>
#include <osgDB/ReadFile>

#include "app/desktop/UiLayout.h"
#include "app/desktop/Window.h"
#include "desktop/SdlEvents.h"
#include "menu/MainMenuUI.h"
#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"
#include "platform/ui/Widgets.h"

namespace {
namespace engine = platform::engine;
namespace media = platform::media;
namespace ui = platform::ui;
using namespace gz::app::desktop;
using gz::test::Click;

// Brings up the home screen with the welcome gift already collected. The first half second lets
// the scene start before its menu instance is read. The menu belongs to the scene loaded in the
// engine passed in, so that engine must outlive its use.
gz::MainMenuUI& Home(engine::Engine& game) {
  game.LoadScene(0);
  game.StepSeconds(0.5f);
  gz::MainMenuUI* menu = gz::MainMenuUI::m_Instance.Get().Get();
  EXPECT_NE(menu, nullptr);
  menu->OnCollectOneTime();
  game.StepSeconds(0.2f);
  return *menu;
}

// Any overlap counts, but merely touching an edge does not: a panel slid down to y from -720 to 0
// is off the screen.
bool OnScreen(const PixelRect& r, int w, int h) {
  return r.x1 > 0 && r.x0 < static_cast<float>(w) && r.y1 > 0 && r.y0 < static_cast<float>(h);
}

// Every element of the panel that lies on the screen.
int OnScreenParts(const std::vector<UiItem>& layout, const engine::GameObject& panel) {
  int n = 0;
  for (const UiItem& item : layout)
    if (item.rect->transform().IsChildOf(panel.transform()) && OnScreen(item.pixels, 1280, 720)) ++n;
  return n;
}

// The first button of that name, or null when there is none, so callers check before use.
ui::Button* Named(std::string_view name) {
  for (ui::Button* b : engine::FindObjectsOfType<ui::Button>())
    if (b->name() == name) return b;
  return nullptr;
}

// Works on the layout alone, without a window, calling the menu's handlers directly. Credits open
// over the settings and close first; each half second lets a clip play out.
TEST(ClosedPanels, SettingsAndCreditsClosedLeaveTheScreenAndTheHomeButtonsUnderThemAnswer) {
  engine::Engine game;
  gz::MainMenuUI& menu = Home(game);
  engine::GameObject& settings = *menu.settingPanel.Get();
  engine::GameObject& credits = *menu.creditPanel.Get();
  ui::Button* play = Named("playButton");
  ASSERT_NE(play, nullptr);

  menu.OnSetting();
  game.StepSeconds(0.5f);
  // Proves that the count sees an open panel, so the zeros after closing mean something.
  EXPECT_GT(OnScreenParts(LayoutUi(game, 1280, 720), settings), 5) << "open, the panel is on the screen";
  menu.OnCredits();
  game.StepSeconds(0.5f);
  EXPECT_GT(OnScreenParts(LayoutUi(game, 1280, 720), credits), 1);
  menu.CrossCredit();
  game.StepSeconds(0.5f);
  menu.crossSetting();
  game.StepSeconds(0.5f);

  const std::vector<UiItem> layout = LayoutUi(game, 1280, 720);
  EXPECT_TRUE(settings.activeSelf()) << "the closing animation keeps the panel active";
  // Still active with its flag set, the panel can only be missing from the screen because of where
  // its clip left it.
  EXPECT_TRUE(settings.GetComponent<media::Animator>()->GetBool("panel"));
  EXPECT_EQ(OnScreenParts(layout, settings), 0);
  EXPECT_EQ(OnScreenParts(layout, credits), 0);
  const PixelRect p = [&] {
    for (const UiItem& item : layout)
      if (&item.rect->gameObject() == &play->gameObject()) return item.pixels;
    return PixelRect{};
  }();
  // A closed panel that still caught clicks would be found here instead of the play button.
  EXPECT_EQ(ButtonAt(layout, (p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2), play);
}

// Frames of the window as the game runs them: events, the step, the picture.
void Play(Window& window, engine::Engine& game, float seconds) {
  // Events come before the step, so a click queued beforehand acts within the first frame, and
  // drawing comes last, so a later screenshot shows the stepped state. Half a second is about 30
  // frames.
  constexpr float kFrame = 1.0f / 60.0f;
  for (float t = 0; t < seconds; t += kFrame) {
    window.HandleEvents(game, true, kFrame);
    game.Step(kFrame);
    window.AfterStep(game);
    window.Draw(game);
  }
}

osg::Vec4 PixelOf(Window& window, const std::filesystem::path& file, int x, int yFromTop) {
  EXPECT_EQ(window.Screenshot(file), "");
  osg::ref_ptr<osg::Image> image = osgDB::readImageFile(file.string());
  if (!image) return {};
  // Image rows count from the bottom, hence the flip: 420 from the top of a 720 high picture is
  // row 299.
  return image->getColor(x, image->t() - 1 - yFromTop);
}

// Needs a display (the CTest case runs it under xvfb-run); skipped without one.
TEST(ClosedPanels, SettingsOpenedAndClosedByClicksLeaveTheHomeScreenAsItWasAndItsPlayButtonWorks) {
  engine::Engine game;
  Window window;
  if (std::string why = window.Open(1280, 720, false); !why.empty()) GTEST_SKIP() << why;
  gz::MainMenuUI& menu = Home(game);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gz_closed_panels_" + std::to_string(::getpid()));
  // The process id in the name keeps test runs going on at the same time apart.
  std::filesystem::create_directories(dir);
  Play(window, game, 0.2f);
  const osg::Vec4 before = PixelOf(window, dir / "before.png", 640, 420);  // under the panel's middle

  // Clicks use SDL's window pixels, y down, unlike the layout's, and take effect only when the
  // following frames handle the queued events.
  Click(1090, 570);  // SETTINGS
  Play(window, game, 0.5f);
  EXPECT_TRUE(menu.settingPanel->activeSelf());
  EXPECT_NE(PixelOf(window, dir / "open.png", 640, 420), before) << "the open panel is drawn there";
  Click(790, 630);  // CLOSE
  Play(window, game, 0.5f);
  EXPECT_EQ(PixelOf(window, dir / "closed.png", 640, 420), before) << "no panel is left in the picture";

  Click(640, 220);  // PLAY
  Play(window, game, 0.2f);
  EXPECT_TRUE(menu.LevelPanel->activeInHierarchy());
  std::filesystem::remove_all(dir);
}

}  // namespace
