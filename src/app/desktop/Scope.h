#pragma once
#include "app/desktop/Sketch.h"
#include "platform/engine/Engine.h"

namespace gz::app::desktop {

// The scope while the player is zoomed: the picture's view narrowed kZoom times, dark outside a
// round sight with a fine cross in it. The picture only; aiming stays the weapon's.
struct Scope {
  static constexpr float kZoom = 2.5f;
  [[nodiscard]] static bool Zoomed(const platform::engine::Engine& engine);
  static void Draw(int width, int height, Sketch& out);
};

}  // namespace gz::app::desktop
