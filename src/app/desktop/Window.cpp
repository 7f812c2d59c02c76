#include "app/desktop/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <osg/Image>
#include <osgDB/WriteFile>

#include "app/desktop/Notice.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/WindowInput.h"
#include "app/desktop/WindowPicture.h"
#include "app/desktop/XConnection.h"

namespace gz::app::desktop {
namespace engine = platform::engine;

// The window wires its parts: SDL's window and GL context, the input (events to the game) and the
// picture (the game to the screen), and the speakers.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  std::unique_ptr<Speakers> speakers;
  WindowInput input;
  std::unique_ptr<WindowPicture> picture;  // made once the GL context is
  Notice notice;

  ~Impl() {
    picture.reset();
    speakers.reset();
    // With the server gone, SDL would wait for its answers without end: the process keeps its
    // window and context to its exit.
    if (!XConnection::ConnectionLost()) {
      if (gl) SDL_GL_DeleteContext(gl);
      if (window) SDL_DestroyWindow(window);
      XConnection::Settle();
      SDL_Quit();
    }
    XConnection::Stop();
  }
};

Window::Window() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

Speakers* Window::speakers() noexcept {
  return impl->speakers.get();
}
bool Window::PointerCaptured() const noexcept {
  return impl->input.captured();
}
void Window::ShowNotice(std::string line) {
  impl->notice.Show(std::move(line));
}
void Window::ClearNotice() {
  impl->notice.Clear();
}
bool Window::NoticeShown() const noexcept {
  return impl->notice.shown();
}

std::string Window::Open(int width, int height, bool withAudio) {
  // SDL would fall back to a window nobody sees; without a display server there is no window.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER"))
    return "no display (DISPLAY is not set)";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fmt::format("no display ({})", SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window = SDL_CreateWindow("Greyzone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!impl->window) return fmt::format("no display ({})", SDL_GetError());
  impl->gl = SDL_GL_CreateContext(impl->window);
  if (!impl->gl) return fmt::format("no GL context ({})", SDL_GetError());
  SDL_GL_MakeCurrent(impl->window, impl->gl);
  SDL_GL_SetSwapInterval(0);
  SDL_GL_GetDrawableSize(impl->window, &pixelsWide, &pixelsHigh);
  if (withAudio) {
    // No sound card is no reason not to play: the game goes on silent.
    impl->speakers = std::make_unique<Speakers>();
    if (std::string why = impl->speakers->Open(); !why.empty()) {
      impl->speakers.reset();
      silent = std::move(why);
    }
  }

  impl->picture = std::make_unique<WindowPicture>(pixelsWide, pixelsHigh);
  XConnection::Watch(impl->window);  // last: the libraries above set handlers of their own
  return {};
}

std::string Window::Lost() const {
  return XConnection::Lost();
}

bool Window::HandleEvents(engine::Engine& e, bool play, float /*deltaTime*/) {
  if (!Lost().empty()) return false;
  static const std::vector<UiItem> kNothingDrawn;
  const std::vector<UiItem>& layout = impl->picture ? impl->picture->layout() : kNothingDrawn;
  const WindowInput::Read read = impl->input.Events(e, play, layout, pixelsWide, pixelsHigh);
  if (read.resized) {
    pixelsWide = read.width;
    pixelsHigh = read.height;
    if (impl->picture) impl->picture->Resize(pixelsWide, pixelsHigh);
  }
  return read.open;
}

void Window::AfterStep(engine::Engine& e) {
  if (impl->speakers) impl->speakers->Sync(e);
  impl->input.AfterStep(e);
}

void Window::Draw(engine::Engine& e) {
  if (!Lost().empty() || !impl->picture) return;  // nothing left to draw into
  const auto start = std::chrono::steady_clock::now();
  const int w = std::max(1, pixelsWide), h = std::max(1, pixelsHigh);
  impl->picture->Sync(e, w, h, impl->input, impl->notice);
  impl->picture->Frame();
  SDL_GL_SwapWindow(impl->window);
  times.drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++times.frames;
}

std::string Window::Screenshot(const std::filesystem::path& file) {
  if (!impl->picture) return "no picture to write: the window is not open";
  // The graph holds only what the last Draw put there, so it draws again without the engine.
  impl->picture->Frame();
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->readPixels(0, 0, pixelsWide, pixelsHigh, GL_RGB, GL_UNSIGNED_BYTE);
  SDL_GL_SwapWindow(impl->window);
  if (!osgDB::writeImageFile(*image, file.string())) return fmt::format("cannot write {}", file.string());
  return {};
}

}  // namespace gz::app::desktop
