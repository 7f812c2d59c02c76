/*
 * Decides whether the scope view is due and paints it as flat rectangles in window pixels. The
 * dark outside the circle is a band above and one below it, plus a left and a right box for each
 * of kRows strips. The cross and the red dot are added last, so they lie over the dark.
 */
#include "app/desktop/Scope.h"

#include <algorithm>
#include <cmath>

#include "platform/fps/PlayerController.h"
#include "platform/media/Renderer.h"

namespace gz::app::desktop {
namespace engine = platform::engine;

namespace {
constexpr int kRows = 72;  // strips of the round edge
constexpr engine::Color kDark{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kCross{0.0f, 0.0f, 0.0f, 0.85f};
}  // namespace

bool Scope::Zoomed(const engine::Engine& e) {
  // Without a main camera no player's zoom counts.
  if (!platform::media::Camera::main()) return false;
  for (const auto* player : e.FindObjectsOfType<platform::fps::PlayerController>())
    if (player->zoomed && player->isActiveAndEnabled()) return true;
  return false;
}

void Scope::Draw(int width, int height, Sketch& out) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float cx = w / 2, cy = h / 2, r = std::max(1.0f, 0.46f * std::min(w, h));
  out.Add({0, cy + r, w, h}, kDark);
  out.Add({0, 0, w, cy - r}, kDark);
  // In a 1280 by 720 window r is 331.2, so each strip is 9.2 pixels high.
  const float step = 2 * r / kRows;
  for (int i = 0; i < kRows; ++i) {
    const float y0 = cy - r + step * static_cast<float>(i), y1 = y0 + step;
    const float dy = std::max(std::abs(y0 - cy), std::abs(y1 - cy));  // the narrower end: no light leaks
    // Rounding can put dy a hair past r at the outermost strips; the floor of zero keeps the root
    // from becoming NaN.
    const float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
    out.Add({0, y0, cx - half, y1}, kDark);
    out.Add({cx + half, y0, w, y1}, kDark);
  }
  const float thin = std::max(1.0f, h / 720.0f), gap = r * 0.06f;
  out.Add({cx - r, cy - thin / 2, cx - gap, cy + thin / 2}, kCross);
  out.Add({cx + gap, cy - thin / 2, cx + r, cy + thin / 2}, kCross);
  out.Add({cx - thin / 2, cy - r, cx + thin / 2, cy - gap}, kCross);
  out.Add({cx - thin / 2, cy + gap, cx + thin / 2, cy + r}, kCross);
  out.Add({cx - 2 * thin, cy - 2 * thin, cx + 2 * thin, cy + 2 * thin}, {0.9f, 0.1f, 0.1f, 1.0f});
}

}  // namespace gz::app::desktop
