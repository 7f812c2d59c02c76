#include "app/desktop/XConnection.h"

#include <atomic>
#include <cstdio>

#if defined(GZ_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace gz::app::desktop {

#if defined(GZ_X11)
namespace {
// Xlib calls its handlers from whichever call met the error: plain flags, read by the loop.
std::atomic<unsigned long> watched{0};  // the window's X id
std::atomic<int> lost{0};               // 1: the window destroyed, 2: the connection gone
std::atomic<bool> otherTold{false};
Display* display = nullptr;
XErrorHandler previousError = nullptr;
XIOErrorHandler previousIo = nullptr;

int OnError(Display*, XErrorEvent* e) {
  const unsigned long id = watched.load();
  if (id != 0 && e->resourceid == id && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    int none = 0;
    lost.compare_exchange_strong(none, 1);
    return 0;
  }
  if (lost.load() != 0) return 0;  // what follows a loss says nothing more
  if (!otherTold.exchange(true))
    std::fprintf(stderr, "greyzone play: X error %d (request %d.%d); later ones are not shown\n",
                 static_cast<int>(e->error_code), static_cast<int>(e->request_code),
                 static_cast<int>(e->minor_code));
  return 0;
}

// Returning here instead of exiting: Xlib marks the display dead and its later calls return at
// once, so the loop can end the game with the store committed.
void OnIoExit(Display*, void*) {
  lost.store(2);
}

int OnIoError(Display* display) {
  lost.store(2);
  XSetIOErrorExitHandler(display, OnIoExit, nullptr);  // SDL's other connections to the server too
  return 0;
}
}  // namespace

void XConnection::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = static_cast<unsigned long>(info.info.x11.window);
  display = info.info.x11.display;
  lost = 0;
  otherTold = false;
  previousError = XSetErrorHandler(OnError);
  previousIo = XSetIOErrorHandler(OnIoError);
  XSetIOErrorExitHandler(info.info.x11.display, OnIoExit, nullptr);
}

void XConnection::Settle() {
  if (display && watched.load() != 0 && lost.load() != 2) XSync(display, False);
}

void XConnection::Stop() {
  if (watched.exchange(0) == 0) return;
  display = nullptr;
  XSetErrorHandler(previousError);
  XSetIOErrorHandler(previousIo);
}

std::string XConnection::Lost() {
  switch (lost.load()) {
    case 1:
      return "the window was destroyed";
    case 2:
      return "the connection to the display was lost";
    default:
      return {};
  }
}
bool XConnection::ConnectionLost() {
  return lost.load() == 2;
}
#else
bool XConnection::ConnectionLost() {
  return false;
}
void XConnection::Settle() {}
void XConnection::Watch(SDL_Window*) {}
void XConnection::Stop() {}
std::string XConnection::Lost() {
  return {};
}
#endif

}  // namespace gz::app::desktop
