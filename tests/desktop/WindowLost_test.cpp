#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/desktop/Window.h"
#include "platform/engine/Engine.h"
// Last: Xlib's names (Window, None, Bool) would reach the headers above.
#include <SDL_syswm.h>
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>

namespace {
namespace engine = platform::engine;

// Another client destroys the window (as `xdotool windowclose` does): the loop ends, saying so,
// with no X errors printed.
TEST(WindowLost, AWindowDestroyedFromOutsideEndsTheLoopQuietly) {
  auto held = std::make_unique<gz::app::desktop::Window>();
  gz::app::desktop::Window& window = *held;
  if (std::string why = window.Open(320, 240, false); !why.empty()) GTEST_SKIP() << why;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  if (!sdl || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
    GTEST_SKIP() << "not X11: " << SDL_GetError();
  engine::Engine game;
  game.LoadScene(0);
  window.Draw(game);
  EXPECT_EQ(window.Lost(), "");
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, info.info.x11.window);
  XSync(other, False);
  XCloseDisplay(other);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  bool open = true;
  for (int frame = 0; frame < 600 && open; ++frame) {
    open = window.HandleEvents(game, true, 1.0f / 60.0f);
    game.Step(1.0f / 60.0f);
    window.Draw(game);
  }
  EXPECT_FALSE(open);
  EXPECT_EQ(window.Lost(), "the window was destroyed");
  held.reset();  // its teardown meets the missing window too
  const std::string printed =
      ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.find("X11"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Bad"), std::string::npos) << printed;
}

}  // namespace
#endif
