#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/Sketch.h"
#include "app/desktop/UiLayout.h"
#include "platform/engine/Engine.h"
#include "platform/fps/TouchControl.h"
#include "platform/ui/Widgets.h"

namespace gz::app::desktop {

// Fingers and the free mouse on the scene's UI and its own on-screen controls. Each pointer keeps
// what it came down on until it lifts: a move stick's push becomes the input bridge's move, a
// look area's drag turns the view, an input-bridge button is held while the finger is down, a UI
// button is clicked when the finger lifts over it (one on a control as well as the control's own
// work), a slider follows the pointer.
class Pointers {
 public:
  static constexpr long long kMouse = -1;
  using Press = std::function<void(std::string_view button, bool down)>;

  // A pointer went down at (x, y), bottom-left pixel origin, on what HitAt finds there. True when
  // the pointer now drives something.
  bool Down(long long id, float x, float y, const std::vector<UiItem>& layout, const Press& press);
  void Motion(long long id, float x, float y, float dx, float dy);
  enum class Lift { Nothing, Held, Clicked };  // drove nothing; drove something; clicked a button
  Lift Up(long long id, float x, float y, const std::vector<UiItem>& layout, const Press& press);
  // The UI button the pointer went down on, while it is down.
  [[nodiscard]] platform::ui::Button* Pressing(long long id) const;
  // Every pointer lifts (the scene changed, the window lost its input).
  void Release(const Press& press);

  // The move stick's push while a finger is on it.
  [[nodiscard]] bool Steering() const noexcept;
  [[nodiscard]] platform::engine::Vector2 Stick() const noexcept;
  // The look drag since the last call, in pixels (y down, like mouse motion).
  [[nodiscard]] platform::engine::Vector2 TakeLook() noexcept;
  [[nodiscard]] bool Looking() const noexcept;

  // Knobs of the sliders and of a held move stick.
  void Draw(const std::vector<UiItem>& layout, Sketch& out) const;

 private:
  enum class What { LookArea, MoveStick, BridgeButton, UiButton, Slider };
  struct Held {
    What what = What::LookArea;
    PixelRect at;
    std::string button;
    platform::engine::Ref<platform::ui::Button> uiButton;  // clicked on a lift over it
    platform::engine::Ref<platform::ui::Slider> slider;
    float x = 0, y = 0;
  };
  void Follow(Held& held, float x, float y);

  std::map<long long, Held> held;
  platform::engine::Vector2 look{0.0f, 0.0f};
};

}  // namespace gz::app::desktop
