#include "app/desktop/Notice.h"

#include <algorithm>

namespace gz::app::desktop {

void Notice::Draw(int width, int height, Sketch& over) const {
  if (text.empty() || width <= 0 || height <= 0) return;
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  // Readable on a phone and on a wide window; a long line is cut rather than run off the edge.
  const float size = std::clamp(w / 64.0f, 10.0f, 22.0f);
  const float strip = std::min(h, size * 2.0f);
  over.Add({0.0f, h - strip, w, h}, kStrip);
  const auto fits = static_cast<std::size_t>(std::max(8.0f, 1.8f * w / size));
  std::string shown = text.size() > fits ? text.substr(0, fits - 3) + "..." : text;
  over.Say(std::move(shown), w * 0.5f, h - strip * 0.5f, size);
}

}  // namespace gz::app::desktop
