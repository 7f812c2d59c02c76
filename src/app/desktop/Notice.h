#pragma once
#include <string>

#include "app/desktop/Sketch.h"

namespace gz::app::desktop {

// A line the window itself has to tell the player (progress that could not be saved), as a strip
// across the top over everything the game draws. Not the game's UI: the game never sees it.
class Notice {
 public:
  static constexpr platform::engine::Color kStrip{0.6f, 0.12f, 0.08f, 0.92f};

  void Show(std::string line) { text = std::move(line); }
  void Clear() { text.clear(); }
  [[nodiscard]] bool shown() const noexcept { return !text.empty(); }
  [[nodiscard]] const std::string& line() const noexcept { return text; }

  void Draw(int width, int height, Sketch& over) const;

 private:
  std::string text;
};

}  // namespace gz::app::desktop
