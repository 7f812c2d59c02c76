#include <SDL.h>
#include <gtest/gtest.h>

#include <osg/Notify>
#include <osgDB/ReadFile>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/desktop/Play.h"
#include "app/desktop/UiLayout.h"
#include "app/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
using namespace gz::app::desktop;

// A canvas on the reference resolution with one button placed by anchors and size.
struct CanvasFixture : ::testing::Test {
  engine::Engine game;
  ui::Button* button = nullptr;
  int clicks = 0;

  void SetUp() override {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::CanvasScaler>();
    engine::GameObject& b = engine::GameObject::Create("Button1", &canvas.transform());
    auto& rect = b.AddComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {1.0f, 0.0f};  // bottom right
    rect.pivot = {1.0f, 0.0f};
    rect.anchoredPosition = {-20.0f, 10.0f};
    rect.sizeDelta = {200.0f, 50.0f};
    button = &b.AddComponent<ui::Button>();
    button->onClick.push_back([this] { ++clicks; });
  }

  PixelRect ButtonRect(int w, int h) {
    for (const UiItem& item : LayoutUi(game, w, h))
      if (&item.rect->gameObject() == &button->gameObject()) return item.pixels;
    ADD_FAILURE() << "the button was not laid out";
    return {};
  }
};

// The rectangle follows the anchors; the scaler's match rule scales it with the window.
TEST_F(CanvasFixture, ButtonsArePlacedByAnchorsAndTheScalerMatch) {
  struct Case {
    int w, h;
    float match;
    PixelRect want;
  };
  for (const Case& c : {Case{1280, 720, 0.0f, {1060, 10, 1260, 60}}, Case{640, 360, 0.0f, {530, 5, 630, 30}},
                        Case{2560, 720, 1.0f, {2340, 10, 2540, 60}}, Case{2560, 720, 0.0f, {2120, 20, 2520, 120}}}) {
    game.FindObjectOfType<ui::CanvasScaler>()->matchWidthOrHeight = c.match;
    const PixelRect r = ButtonRect(c.w, c.h);
    EXPECT_FLOAT_EQ(r.x0, c.want.x0) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.y0, c.want.y0) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.x1, c.want.x1) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.y1, c.want.y1) << c.w << "x" << c.h;
  }
  const auto items = LayoutUi(game, 1280, 720);
  EXPECT_EQ(ButtonAt(items, 1100, 30), button);
  EXPECT_EQ(ButtonAt(items, 1000, 30), nullptr);
  button->interactable = false;
  EXPECT_EQ(ButtonAt(items, 1100, 30), nullptr);
  button->interactable = true;
  button->gameObject().SetActive(false);
  EXPECT_TRUE(ButtonAt(LayoutUi(game, 1280, 720), 1100, 30) == nullptr);
}

void Click(int x, int y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
  }
}

// Needs a display (the CTest case runs it under xvfb-run); skipped without one.
TEST_F(CanvasFixture, AClickOnAButtonsRectangleFiresItsHandler) {
  Window window;
  if (std::string why = window.Open(1280, 720, false); !why.empty()) GTEST_SKIP() << why;
  window.Draw(game);  // lays the UI out
  Click(900, 700);    // beside the button (SDL's y runs down from the top)
  window.HandleEvents(game, true, 1.0f / 60.0f);
  EXPECT_EQ(clicks, 0);
  Click(1100, 690);
  window.HandleEvents(game, true, 1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
}

// The window's own notice is a strip across the top while it is shown.
TEST_F(CanvasFixture, ANoticeIsAStripAcrossTheTopUntilCleared) {
  Window window;
  if (std::string why = window.Open(640, 360, false); !why.empty()) GTEST_SKIP() << why;
  const std::filesystem::path shot = std::filesystem::temp_directory_path() / ("greyzone_notice_test_" + std::to_string(::getpid()) + ".png");
  auto reddish = [&](int x, int y) {
    EXPECT_EQ(window.Screenshot(shot), "");
    osg::ref_ptr<osg::Image> image = osgDB::readImageFile(shot.string());
    if (!image) return false;
    const unsigned char* p = image->data(x, image->t() - 1 - y);  // the image's rows run up
    return p[0] > 100 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
  };
  window.ShowNotice("Progress could not be saved: the disk is full");
  window.Draw(game);
  EXPECT_TRUE(reddish(3, 2));
  EXPECT_TRUE(reddish(636, 2));
  EXPECT_FALSE(reddish(320, 180));
  window.ClearNotice();
  window.Draw(game);
  EXPECT_FALSE(reddish(3, 2));
  std::filesystem::remove(shot);
}

TEST(WindowScript, FirstStartToTheWinPanelWritesAPictureOfTheWindow) {
  {
    Window probe;
    if (std::string why = probe.Open(64, 64, false); !why.empty()) GTEST_SKIP() << why;
  }
  // Named by process: builds run side by side.
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("greyzone_window_test_" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(shot);
  gz::app::PlayRequest request;
  request.script = GZ_WINDOW_SCRIPT;
  request.screenshot = shot;
  std::ostringstream out, err;
  ASSERT_EQ(Play(request, out, err), 0) << out.str() << err.str();
  osg::ref_ptr<osg::Image> image = osgDB::readImageFile(shot.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->s(), 1280);
  EXPECT_EQ(image->t(), 720);
  std::set<unsigned> colours;
  for (int y = 0; y < image->t(); y += 7)
    for (int x = 0; x < image->s(); x += 7) {
      const unsigned char* p = image->data(x, y);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 3u);
  std::filesystem::remove(shot);
}

// OpenSceneGraph's complaints (GL errors among them), kept for the test to read.
struct NotifyCatcher : osg::NotifyHandler {
  std::string heard;
  void notify(osg::NotifySeverity severity, const char* message) override {
    if (severity <= osg::WARN) heard += message;
  }
};

TEST(WindowSize, TheGameGoesOnAtOnePixelAndMinimisedAndLeavesForTheBackground) {
  Window window;
  if (std::string why = window.Open(1280, 720, false); !why.empty()) GTEST_SKIP() << why;
  osg::ref_ptr<NotifyCatcher> catcher = new NotifyCatcher;
  osg::setNotifyHandler(catcher.get());
  engine::Engine game;
  game.LoadScene(1);  // a level: world, camera and HUD
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdl, nullptr);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      EXPECT_TRUE(window.HandleEvents(game, true, 1.0f / 60.0f));
      game.Step(1.0f / 60.0f);
      window.AfterStep(game);
      window.Draw(game);
    }
  };
  run(5);
  SDL_SetWindowSize(sdl, 1, 1);
  SDL_Delay(100);  // the server's answer
  const std::uint64_t before = engine::Time::frameCount();
  run(10);
  EXPECT_LE(window.width(), 8);
  SDL_MinimizeWindow(sdl);
  SDL_Delay(100);
  run(10);
  EXPECT_EQ(engine::Time::frameCount(), before + 20);
  SDL_SetWindowSize(sdl, 640, 360);
  SDL_RestoreWindow(sdl);
  SDL_Delay(100);
  run(5);
  EXPECT_EQ(catcher->heard, "");
  osg::setNotifyHandler(new osg::StandardNotifyHandler);
  SDL_Event ev{};
  ev.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&ev);
  EXPECT_FALSE(window.HandleEvents(game, true, 1.0f / 60.0f));
}

// No sound card is no reason not to play: the window opens, silent, and says why.
TEST(WindowAudio, WithoutAnAudioDeviceTheWindowOpensSilent) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string before = was ? was : "";
  ::setenv("SDL_AUDIODRIVER", "greyzone_no_such_driver", 1);
  Window window;
  const std::string why = window.Open(320, 240, true);
  if (was) ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
  if (why.rfind("no display", 0) == 0) GTEST_SKIP() << why;
  EXPECT_EQ(why, "");
  EXPECT_EQ(window.speakers(), nullptr);
  EXPECT_EQ(window.silentBecause().rfind("no audio device", 0), 0u) << window.silentBecause();
}


}  // namespace
