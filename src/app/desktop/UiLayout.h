#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz::app::desktop {

// A rectangle in window pixels, origin at the bottom left.
struct PixelRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  [[nodiscard]] bool Contains(float x, float y) const noexcept { return x >= x0 && x < x1 && y >= y0 && y < y1; }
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

// The top interactable button under a point (bottom-left pixel origin), or none.
[[nodiscard]] platform::ui::Button* ButtonAt(const std::vector<UiItem>& items, float x, float y);

// True when a visible panel covers at least half of a width × height window (pause, win, lose,
// dialogue): the player needs the pointer then, not mouse look. A look area never counts.
[[nodiscard]] bool PanelCoversScreen(const std::vector<UiItem>& items, int width, int height);

}  // namespace gz::app::desktop
