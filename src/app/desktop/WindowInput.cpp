#include "app/desktop/WindowInput.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>

#include "app/desktop/AdOverlay.h"
#include "platform/engine/Log.h"
#include "platform/fps/Cursor.h"
#include "platform/fps/DeviceInput.h"
#include "platform/media/Renderer.h"
#include "platform/sdk/SdkServices.h"

namespace gz::app::desktop {
namespace engine = platform::engine;
namespace media = platform::media;
namespace ui = platform::ui;
namespace fps = platform::fps;
using Button = fps::InputBridge::Button;

namespace {
// Keys to the game's buttons.
std::optional<Button> ButtonForKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_q:
      return Button::SelectPrevious;
    case SDLK_e:
      return Button::SelectNext;
    case SDLK_x:
      return Button::Drop;
    case SDLK_r:
      return Button::Reload;
    case SDLK_SPACE:
      return Button::Jump;
    case SDLK_c:
      return Button::Crouch;
    case SDLK_TAB:
      return Button::ToggleCamera;
    default:
      break;
  }
  if (key >= SDLK_1 && key <= SDLK_9)
    return static_cast<Button>(static_cast<int>(Button::Weapon1) + (key - SDLK_1));
  return std::nullopt;
}

// Keys that press an on-screen button of the scene: the first active one bound to a handler.
std::array<const char*, 2> HandlersForKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return {"OnPause", "OnResume"};
    case SDLK_g:
      return {"OnGrenade", nullptr};
    case SDLK_h:
      return {"OnInjection", nullptr};
    case SDLK_c:
      return {"OnCrouch", nullptr};  // the touch controls' sit button
    default:
      return {nullptr, nullptr};
  }
}

bool ClickHandler(engine::Engine& e, const char* handler) {
  for (ui::Button* b : e.FindObjectsOfType<ui::Button>())
    if (b->handler == handler && b->interactable) return b->Click();
  return false;
}
}  // namespace

struct WindowInput::Frame {
  engine::Engine& e;
  bool play;
  const std::vector<UiItem>& layout;
  int w, h;
  fps::InputBridge* bridge;
  Pointers::Press pressNamed;
  bool clicked = false;  // one button press a frame
  Read read;
};

bool WindowInput::LevelInPlay(engine::Engine& e, const std::vector<UiItem>& layout, int w, int h) const {
  const auto* inPlay = e.FindObjectOfType<fps::InputBridge>();
  if (!inPlay || !inPlay->isActiveAndEnabled() || !media::Camera::main() || fps::Cursor::visible.Get() ||
      AdOverlay::Covers(e.sdk().ads))
    return false;
  std::vector<const ui::Button*> done;
  for (const auto& b : answered)
    if (const ui::Button* button = b.Get()) done.push_back(button);
  return !ScreenWantsPointer(layout, w, h, done);
}

void WindowInput::Press(Frame& f, Button button, bool down) {
  if (!f.bridge) return;
  if (down)
    f.bridge->SetButton(button, true);
  else
    releaseAfterStep.push_back(button);  // a tap within one frame still counts
}

void WindowInput::PressNamed(Frame& f, std::string_view name, bool down) {
  // An on-screen control names its button in the scene.
  if (const auto button = fps::InputBridge::ButtonNamed(name)) {
    Press(f, *button, down);
  } else if (down) {
    engine::Log::Error("touch control: no input button \"" + std::string(name) + "\"");
  }
}

// The mouse looks and fires only while the screen is the level in play; every panel, overlay,
// scene change and focus loss gives it back at once, and Alt frees it while held.
void WindowInput::Capture(Frame& f, bool on) {
  if (on == capturedNow) return;
  // The hold on the mouse can be refused (the window just mapped and not yet viewable): the mouse
  // stays free and the next frame asks again, rather than a look that believes it holds the mouse.
  if (f.play && SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0 && on) return;
  capturedNow = on;
  if (on) {
    fingers.Up(Pointers::kMouse, -1.0f, -1.0f, f.layout, f.pressNamed);  // lifted off anything
  } else {
    if (firing) Press(f, Button::Fire, false);
    firing = false;
    motionX = motionY = 0;
  }
}

void WindowInput::Recapture(Frame& f) {
  Capture(f, f.play && focused && !alt && f.bridge && LevelInPlay(f.e, f.layout, f.w, f.h));
}

bool WindowInput::Lift(Frame& f, long long id, float x, float y) {
  ui::Button* on = fingers.Pressing(id);
  if (fingers.Up(id, x, y, f.layout, f.pressNamed) != Pointers::Lift::Clicked) return false;
  if (on && WaitsForPress(*on)) answered.emplace_back(on);
  return true;
}

WindowInput::Read WindowInput::Events(engine::Engine& e, bool play, const std::vector<UiItem>& layout, int w,
                                      int h) {
  Frame f{e, play, layout, w, h, play ? e.FindObjectOfType<fps::InputBridge>() : nullptr, {}, false, {}};
  f.pressNamed = [this, &f](std::string_view name, bool down) { PressNamed(f, name, down); };
  if (play && (e.ActiveSceneIndex() != scene || f.bridge != bridge.Get())) {
    // A new scene, or the level begun again: nothing held goes on into it.
    Capture(f, false);
    fingers.Release(f.pressNamed);
    answered.clear();
    scene = e.ActiveSceneIndex();
    bridge = f.bridge;
  }
  Recapture(f);
  if (play) SDL_ShowCursor(capturedNow ? SDL_DISABLE : SDL_ENABLE);
  SDL_Event ev;
  // One button press a frame: later events wait for the next frame, so a press and its frame
  // are one step of the game, as a script's press is.
  while (!f.clicked && SDL_PollEvent(&ev)) Handle(f, ev);
  if (play) FeedDevice(f);
  motionX = motionY = 0;
  return f.read;
}

bool WindowInput::Handle(Frame& f, const SDL_Event& ev) {
  engine::Engine& e = f.e;
  const bool play = f.play;
  // Finger positions are fractions of the window, y down.
  auto fingerX = [&](float fx) { return fx * static_cast<float>(f.w); };
  auto fingerY = [&](float fy) { return (1.0f - fy) * static_cast<float>(f.h); };
  switch (ev.type) {
    case SDL_QUIT:
    // A phone may end an app in the background without a word: leave now, the store committed.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      f.read.open = false;
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (SDL_Window* window = SDL_GetWindowFromID(ev.window.windowID)) {
          SDL_GL_GetDrawableSize(window, &f.w, &f.h);  // the events after it are in the new size
          f.read = {f.read.open, true, f.w, f.h};
        }
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                 ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        alt = false;  // its release may have gone to another window
        if (!focused) fingers.Release(f.pressNamed);
        Recapture(f);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!play || ev.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      const float x = static_cast<float>(ev.button.x), y = static_cast<float>(f.h - ev.button.y);
      if (ev.button.button == SDL_BUTTON_LEFT && AdOverlay::Covers(e.sdk().ads)) {
        fingers.Up(Pointers::kMouse, -1.0f, -1.0f, f.layout, f.pressNamed);
        if (down) AdOverlay::Press(e.sdk().ads, x, y, f.w, f.h);
        break;
      }
      if (ev.button.button == SDL_BUTTON_LEFT) {
        if (capturedNow) {
          if (down != firing) Press(f, Button::Fire, down);
          firing = down;
        } else if (down) {
          fingers.Down(Pointers::kMouse, x, y, f.layout, f.pressNamed);
        } else {
          // A click is a press and a release on the same button.
          f.clicked = Lift(f, Pointers::kMouse, x, y);
        }
      } else if (ev.button.button == SDL_BUTTON_RIGHT) {
        Press(f, Button::Zoom, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (ev.wheel.y != 0) {
        for (const Button b : {ev.wheel.y > 0 ? Button::WheelUp : Button::WheelDown,
                               ev.wheel.y > 0 ? Button::SelectPrevious : Button::SelectNext}) {
          Press(f, b, true);
          Press(f, b, false);
        }
      }
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      if (capturedNow) {
        motionX += static_cast<float>(ev.motion.xrel);
        motionY += static_cast<float>(ev.motion.yrel);
      } else {
        fingers.Motion(Pointers::kMouse, static_cast<float>(ev.motion.x),
                       static_cast<float>(f.h - ev.motion.y), static_cast<float>(ev.motion.xrel),
                       static_cast<float>(ev.motion.yrel));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (!play) break;
      const float x = fingerX(ev.tfinger.x), y = fingerY(ev.tfinger.y);
      const long long id = static_cast<long long>(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN) {
        if (!AdOverlay::Press(e.sdk().ads, x, y, f.w, f.h)) fingers.Down(id, x, y, f.layout, f.pressNamed);
      } else if (ev.type == SDL_FINGERUP) {
        f.clicked = Lift(f, id, x, y);
      } else {
        fingers.Motion(id, x, y, ev.tfinger.dx * static_cast<float>(f.w),
                       ev.tfinger.dy * static_cast<float>(f.h));
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(f, ev);
      break;
    default:
      break;
  }
  return f.read.open;
}

void WindowInput::Key(Frame& f, const SDL_Event& ev) {
  engine::Engine& e = f.e;
  if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F5 && !ev.key.repeat) {
    // The designer's reload: the running scene again from its file (play --content DIR); a
    // file with faults is refused and the scene stays.
    std::vector<std::string> faults;
    if (engine::SceneRegistry::ReloadSceneFile(e.ActiveSceneIndex(), faults))
      e.LoadScene(e.ActiveSceneIndex());
    for (const auto& line : faults) std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  if (!f.play) return;
  const bool down = ev.type == SDL_KEYDOWN;
  const SDL_Keycode key = ev.key.keysym.sym;
  switch (key) {
    case SDLK_w:
      wasd[0] = down;
      break;
    case SDLK_a:
      wasd[1] = down;
      break;
    case SDLK_s:
      wasd[2] = down;
      break;
    case SDLK_d:
      wasd[3] = down;
      break;
    case SDLK_LALT:
    case SDLK_RALT:
      alt = down;
      Recapture(f);
      break;
    default:
      break;
  }
  if (ev.key.repeat) return;
  if (const auto button = ButtonForKey(key)) Press(f, *button, down);
  if (key == SDLK_g) Press(f, Button::ThrowGrenade, down);
  if (down)
    for (const char* handler : HandlersForKey(key))
      if (handler && ClickHandler(e, handler)) {
        f.clicked = true;
        break;
      }
}

// The stick and the look reach the game through its device input, as a script's move and look
// do; the look as the pointer's raw pixels, which the bridge turns into degrees.
void WindowInput::FeedDevice(Frame& f) {
  auto& device = f.e.GetModule<fps::DeviceInput>();
  float moveX = static_cast<float>(wasd[3]) - static_cast<float>(wasd[1]);
  float moveY = static_cast<float>(wasd[0]) - static_cast<float>(wasd[2]);
  // A finger on the move stick steers instead of the keys; one on the look area turns the view.
  if (fingers.Steering()) {
    const engine::Vector2 push = fingers.Stick();
    moveX = push.x;
    moveY = push.y;
  }
  device.SetMove(moveX, moveY);
  const engine::Vector2 drag = fingers.TakeLook();
  if (!capturedNow) motionX = motionY = 0;
  motionX += drag.x;
  motionY += drag.y;
  if (motionX != 0 || motionY != 0) device.AddPointerMotion(motionX, motionY);
}

void WindowInput::AfterStep(engine::Engine& e) {
  if (releaseAfterStep.empty()) return;
  if (auto* inPlay = e.FindObjectOfType<fps::InputBridge>())
    for (const Button button : releaseAfterStep) inPlay->SetButton(button, false);
  releaseAfterStep.clear();
}

}  // namespace gz::app::desktop
