// The aiming cross as the window draws it: thin lines round an open centre, so what is aimed at
// shows, and nothing of it over a panel that covers the level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <osg/Image>
#include <osgDB/ReadFile>

#include "app/desktop/Window.h"
#include "level/GamePlay_Controller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/Cursor.h"

namespace {
namespace engine = platform::engine;
using namespace gz::app::desktop;

struct Shot {
  osg::ref_ptr<osg::Image> image;
  // Brightness at a pixel, y up from the bottom.
  float At(int x, int y) const {
    const osg::Vec4 c = image->getColor(x, y);
    return (c.r() + c.g() + c.b()) / 3.0f;
  }
};

Shot Take(Window& window, engine::Engine& game, const std::filesystem::path& file) {
  window.Draw(game);
  EXPECT_EQ(window.Screenshot(file), "");
  return {osgDB::readImageFile(file.string())};
}

// Needs a display (the CTest case runs it under xvfb-run); skipped without one.
TEST(CrosshairPicture, AThinOpenCrossInPlayAndNoneOverThePausePanel) {
  engine::Engine game;
  Window window;
  if (std::string why = window.Open(1280, 720, false); !why.empty()) GTEST_SKIP() << why;
  engine::PlayerPrefs::SetInt("LevelCount", 6);  // past the tutorials
  engine::PlayerPrefs::SetInt("level", 6);
  game.LoadScene(1);
  game.StepSeconds(2.0f);
  // The level is in play once its TAP TO BEGIN is answered (and has slid away).
  for (auto* b : game.FindObjectsOfType<platform::ui::Button>())
    if (b->handler == "OnTap" && b->interactable) b->Click();
  game.StepSeconds(1.0f);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gz_crosshair_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  // The same picture without any cross (the scene's hidden, the cursor shown) to compare with.
  engine::GameObject* cross = engine::GameObject::Find("Crosshair");
  ASSERT_NE(cross, nullptr);
  const auto bare = [&](const char* name) {
    cross->SetActive(false);
    platform::fps::Cursor::visible = true;
    Shot shot = Take(window, game, dir / name);
    cross->SetActive(true);
    platform::fps::Cursor::visible = false;
    return shot;
  };
  constexpr int cx = 640, cy = 360, arm = 10;
  // The most any arm changes the picture.
  const auto armChange = [&](const Shot& with, const Shot& without) {
    float most = 0;
    for (auto [x, y] : {std::pair{cx - arm, cy}, {cx + arm, cy}, {cx, cy - arm}, {cx, cy + arm}})
      most = std::max(most, std::abs(with.At(x, y) - without.At(x, y)));
    return most;
  };

  const Shot play = Take(window, game, dir / "play.png");
  const Shot playBare = bare("play_bare.png");
  ASSERT_TRUE(play.image.valid() && playBare.image.valid());
  EXPECT_GT(armChange(play, playBare), 0.15f) << "the arms are drawn";
  EXPECT_LT(std::abs(play.At(cx, cy) - playBare.At(cx, cy)), 0.01f) << "the centre is open";
  EXPECT_LT(play.At(cx - arm, cy), 0.97f) << "the arm lets the picture through";

  auto* level = gz::GamePlay_Controller::m_Instance.Get().Get();
  ASSERT_NE(level, nullptr);
  level->OnPause();
  game.StepSeconds(0.1f);
  const Shot paused = Take(window, game, dir / "paused.png");
  const Shot pausedBare = bare("paused_bare.png");
  ASSERT_TRUE(paused.image.valid() && pausedBare.image.valid());
  EXPECT_LT(armChange(paused, pausedBare), 0.01f) << "no cross on the panel";
  std::filesystem::remove_all(dir);
}

}  // namespace
