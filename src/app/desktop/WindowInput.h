#pragma once
#include <array>
#include <vector>

#include "app/desktop/Pointers.h"
#include "app/desktop/UiLayout.h"
#include "platform/engine/Engine.h"
#include "platform/fps/InputBridge.h"
#include "platform/ui/Widgets.h"

union SDL_Event;

namespace gz::app::desktop {

// The window's input as the game takes it: SDL's events become button clicks, the input bridge's
// buttons, the pointers on the scene's UI and the device's stick and look (the mouse's motion as
// raw pixels; the bridge turns it into degrees). The mouse looks and fires only while the screen is
// the level in play (captured); otherwise it points.
class WindowInput {
 public:
  // What reading the queued events found for the window itself.
  struct Read {
    bool open = true;      // false once the window was closed
    bool resized = false;  // the window's size changed to width × height: the picture follows it
    int width = 0, height = 0;
  };

  // Reads the queued events against the last drawn layout of a `width` × `height` window. With
  // `play` they reach the game. One button press a frame: later events wait for the next frame.
  Read Events(platform::engine::Engine& engine, bool play, const std::vector<UiItem>& layout, int width,
              int height);
  // After the engine's step: ends one-frame presses.
  void AfterStep(platform::engine::Engine& engine);

  [[nodiscard]] bool captured() const noexcept { return capturedNow; }
  [[nodiscard]] const Pointers& pointers() const noexcept { return fingers; }
  // The level in play with nothing over it that is for the pointer: what the mouse looks in.
  [[nodiscard]] bool LevelInPlay(platform::engine::Engine& engine, const std::vector<UiItem>& layout,
                                 int width, int height) const;

 private:
  struct Frame;  // what one call of Events works with
  void Capture(Frame& f, bool on);
  void Recapture(Frame& f);
  void Press(Frame& f, platform::fps::InputBridge::Button button, bool down);
  void PressNamed(Frame& f, std::string_view name, bool down);
  // Lifts the pointer; a press of a button the level waits on is remembered. True on a click.
  bool Lift(Frame& f, long long id, float x, float y);
  bool Handle(Frame& f, const SDL_Event& ev);
  void Key(Frame& f, const SDL_Event& ev);
  void FeedDevice(Frame& f);

  Pointers fingers;          // fingers on the on-screen controls, the mouse on sliders
  bool capturedNow = false;  // relative mouse look; the left button fires
  bool focused = true;
  bool alt = false;
  int scene = -1;
  platform::engine::Ref<platform::fps::InputBridge> bridge;  // of the level the pointers were in
  // Buttons the level waited on that the player pressed: the level's play has begun.
  std::vector<platform::engine::Ref<platform::ui::Button>> answered;
  bool firing = false;
  std::vector<platform::fps::InputBridge::Button> releaseAfterStep;
  std::array<bool, 4> wasd{};
  float motionX = 0, motionY = 0;  // the captured mouse's pixels this frame, y down
};

}  // namespace gz::app::desktop
