#include "app/desktop/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <osg/Notify>
#include <osgDB/ReadFile>
#include <set>
#include <sstream>

#include "app/desktop/Play.h"
#include "app/desktop/UiLayout.h"
#include "desktop/SdlEvents.h"
#include "platform/engine/Engine.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Widgets.h"

namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
using namespace gz::app::desktop;
using gz::test::Click;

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

  // Lays the canvas out afresh for a w by h window and finds the button by its game object, since
  // an item points to the rectangle and not to the Button.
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
  for (const Case& c :
       {Case{1280, 720, 0.0f, {1060, 10, 1260, 60}}, Case{640, 360, 0.0f, {530, 5, 630, 30}},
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

// Needs a display (the CTest case runs it under xvfb-run); skipped without one.
TEST_F(CanvasFixture, AClickOnAButtonsRectangleFiresItsHandler) {
  Window window;
  if (std::string why = window.Open(1280, 720, false); !why.empty()) GTEST_SKIP() << why;
  window.Draw(game);  // lays the UI out
  Click(900, 700);    // beside the button (SDL's y runs down from the top)
  window.HandleEvents(game, true, 1.0f / 60.0f);
  EXPECT_EQ(clicks, 0);
  // 690 from the top is 720 - 690 = 30 from the bottom, inside the button's 10 to 60, and 1100
  // lies between 1060 and 1260.
  Click(1100, 690);
  window.HandleEvents(game, true, 1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
}

// The window's own notice is a strip across the top while it is shown.
TEST_F(CanvasFixture, ANoticeIsAStripAcrossTheTopUntilCleared) {
  Window window;
  if (std::string why = window.Open(640, 360, false); !why.empty()) GTEST_SKIP() << why;
  const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                     ("greyzone_notice_test_" + std::to_string(::getpid()) + ".png");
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
  const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                     ("greyzone_window_test_" + std::to_string(::getpid()) + ".png");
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

// A data folder that cannot be made: the store cannot be written, exit 3 before anything is played.
TEST(WindowPlay, ADataFolderThatCannotBeMadeExits3) {
  {
    Window probe;
    if (std::string why = probe.Open(64, 64, false); !why.empty()) GTEST_SKIP() << why;
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("greyzone_not_a_folder_" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  gz::app::PlayRequest request;
  request.dataDir = file / "data";
  std::ostringstream out, err;
  EXPECT_EQ(Play(request, out, err), 3) << err.str();
  EXPECT_NE(err.str().find("cannot use the data folder"), std::string::npos) << err.str();
  std::filesystem::remove(file);
}

// A disk that takes no more (files may not grow past the store's largest): the game plays on, and
// when the window closes it says in one line that the store could not be written, and exits 3.
TEST(WindowPlay, ProgressThatCannotReachTheDiskExits3WhenTheWindowCloses) {
  {
    Window probe;
    if (std::string why = probe.Open(64, 64, false); !why.empty()) GTEST_SKIP() << why;
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("greyzone_full_disk_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  {
    auto store = platform::store::SqliteStore::Open(data / platform::store::SqliteStore::kFileName);
    ASSERT_NE(store, nullptr);
    store->SetInt("cash", 1);
  }
  std::uintmax_t largest = 0;
  for (const auto& item : std::filesystem::directory_iterator(data))
    largest = std::max(largest, std::filesystem::file_size(item.path()));
  gz::app::PlayRequest request;
  request.dataDir = data;
  const std::string big(64 * 1024, 'x');
  request.beforeFrame = [&](engine::Engine& game, std::uint64_t frame) {
    game.Prefs().SetString("big" + std::to_string(frame), big);
    if (frame == 30) game.RequestQuit();
  };
  std::ostringstream out, err;
  // Only while the window plays: the limit is the process's, and the test's own files come after.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = before;
  full.rlim_cur = largest;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  const int status = Play(request, out, err);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(status, 3) << err.str();
  EXPECT_NE(err.str().find("could not be written"), std::string::npos) << err.str();
  std::filesystem::remove_all(data);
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
  const auto frame = [&] {
    EXPECT_TRUE(window.HandleEvents(game, true, 1.0f / 60.0f));
    game.Step(1.0f / 60.0f);
    window.AfterStep(game);
    window.Draw(game);
  };
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) frame();
  };
  // The server answers in its own time: frames go on until the window has the size asked for,
  // however long a loaded machine takes.
  const auto runUntil = [&](const auto& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) frame();
    return done();
  };
  run(5);
  SDL_SetWindowSize(sdl, 1, 1);
  ASSERT_TRUE(runUntil([&] { return window.width() <= 8; })) << window.width();
  const std::uint64_t before = engine::Time::frameCount();
  run(10);
  EXPECT_LE(window.width(), 8);
  // Minimised, or left as it is by a server without a window manager: the game goes on either way.
  SDL_MinimizeWindow(sdl);
  run(10);
  EXPECT_EQ(engine::Time::frameCount(), before + 20);
  SDL_SetWindowSize(sdl, 640, 360);
  SDL_RestoreWindow(sdl);
  ASSERT_TRUE(runUntil([&] { return window.width() >= 640; })) << window.width();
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
  if (was)
    ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  if (why.rfind("no display", 0) == 0) GTEST_SKIP() << why;
  EXPECT_EQ(why, "");
  EXPECT_EQ(window.speakers(), nullptr);
  EXPECT_EQ(window.silentBecause().rfind("no audio device", 0), 0u) << window.silentBecause();
}

}  // namespace
