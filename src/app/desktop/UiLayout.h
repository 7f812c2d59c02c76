#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/TouchControl.h"
#include "platform/ui/Widgets.h"

namespace gz::app::desktop {

// A rectangle in window pixels, origin at the bottom left.
struct PixelRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  [[nodiscard]] bool Contains(float x, float y) const noexcept {
    return x >= x0 && x < x1 && y >= y0 && y < y1;
  }
  [[nodiscard]] float width() const noexcept { return x1 - x0; }
  [[nodiscard]] float height() const noexcept { return y1 - y0; }
};

struct UiItem {
  platform::ui::RectTransform* rect = nullptr;
  PixelRect pixels;
  float scale = 1.0f;  // canvas units to pixels
};

// Pixels per reference-canvas unit: the scaler's width/height match, blended in log space.
[[nodiscard]] float CanvasScale(const platform::ui::CanvasScaler& scaler, int width, int height);

// Every active UI element of the scene, placed in the window, in drawing order (parents first,
// children in their order, so later items are on top).
[[nodiscard]] std::vector<UiItem> LayoutUi(const platform::engine::Engine& engine, int width, int height);

// What a press at a point reaches, walking the layout from the top: the first element that takes
// it (a slider, an interactable button, for a finger an on-screen control), or else the first
// raycast target there (a drawn image), which blocks everything beneath it: a panel's own area,
// a dimmed button. A target inside a button or control (its icon, its label's backing) presses
// that. A finger's look area lies over the controls beside it and takes only what nothing beneath
// it takes; the mouse has no look area (it looks while captured) and presses the other controls
// as a finger does.
struct UiHit {
  const UiItem* item = nullptr;  // what took or blocked the press; null over nothing
  platform::ui::Button* button = nullptr;
  platform::ui::Slider* slider = nullptr;
  platform::fps::TouchControl* control = nullptr;  // an on-screen control of the HUD

  [[nodiscard]] bool Takes() const noexcept { return button || slider || control; }
};
[[nodiscard]] UiHit HitAt(const std::vector<UiItem>& items, float x, float y, bool finger);

// The interactable button a mouse click at a point presses, or none.
[[nodiscard]] platform::ui::Button* ButtonAt(const std::vector<UiItem>& items, float x, float y);

// A button the level waits on before its play begins ("TAP TO BEGIN").
[[nodiscard]] bool WaitsForPress(const platform::ui::Button& button);

// True while the screen is for the pointer rather than for mouse look: a panel is up (a drawn
// image, not an on-screen control, under an interactable button or slider inside the window) or
// a button waits for its press and has not had it (`answered`). The level's HUD, its controls
// and buttons over the picture, is not.
[[nodiscard]] bool ScreenWantsPointer(const std::vector<UiItem>& items, int width, int height,
                                      const std::vector<const platform::ui::Button*>& answered = {});

}  // namespace gz::app::desktop
