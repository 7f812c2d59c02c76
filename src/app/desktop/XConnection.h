#pragma once
#include <SDL.h>

#include <string>

namespace gz::app::desktop {

// The window's X11 connection, watched: Xlib's errors for a window destroyed by another client
// (`xdotool windowclose`) and the loss of the connection itself (the server gone) would otherwise
// print without end or end the process at once. Here they are taken quietly and the window loop
// asks Lost() each frame; other X errors are reported once. Does nothing off X11.
class XConnection {
 public:
  // Takes Xlib's error handlers for the SDL window's display (after every other library set its own).
  static void Watch(SDL_Window* window);
  // Waits for the server's answers to what was sent, so that their errors meet these handlers
  // (SDL's teardown puts back the handlers it found at its start).
  static void Settle();
  // Stops watching; the handlers found at Watch return.
  static void Stop();
  // Empty while the window and its connection live, else one line saying what was lost.
  [[nodiscard]] static std::string Lost();
  // The server itself is gone (not only the window).
  [[nodiscard]] static bool ConnectionLost();
};

}  // namespace gz::app::desktop
