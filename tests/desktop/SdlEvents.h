#pragma once
// Input as the window's user makes it: SDL events pushed onto the queue the window reads next.
#include <SDL.h>

namespace gz::test {

inline void Push(SDL_Event ev) {
  SDL_PushEvent(&ev);
}

inline void Key(SDL_Keycode key, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.keysym.sym = key;
  Push(ev);
}

// A key pressed and let go.
inline void Key(SDL_Keycode key) {
  Key(key, true);
  Key(key, false);
}

// A mouse button at (x, y), SDL's pixels (y down from the top).
inline void Mouse(Uint8 button, bool down, int x = 0, int y = 0) {
  SDL_Event ev{};
  ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  ev.button.button = button;
  ev.button.x = x;
  ev.button.y = y;
  Push(ev);
}

// A left click: a press and a release at the same place.
inline void Click(int x, int y) {
  Mouse(SDL_BUTTON_LEFT, true, x, y);
  Mouse(SDL_BUTTON_LEFT, false, x, y);
}

}  // namespace gz::test
