#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

#include "app/script/ClockSetting.h"

namespace platform::engine {
class Engine;
}

namespace gz::app {

// What `greyzone play` was asked for.
struct PlayRequest {
  int width = 1280;
  int height = 720;
  std::filesystem::path dataDir;  // empty: the default data folder
  std::uint32_t seed = 1;
  std::optional<script::ClockSetting> clock;
  std::filesystem::path script;      // a scenario drives the window instead of the player
  std::filesystem::path screenshot;  // the last frame, as PNG
  std::filesystem::path record;      // the session written as a scenario script (gzip for .gz)
  // A test plays: called before each frame's events are read, with the frames run so far.
  std::function<void(platform::engine::Engine&, std::uint64_t frame)> beforeFrame;
  bool stats = false;  // frames a second and the logic/picture share
};
// The window build; absent where it was not built.
using PlayFunction = std::function<int(const PlayRequest&, std::ostream& out, std::ostream& err)>;

// The `greyzone` command: run (scenario scripts), prefs (the saved store), play and autoplay.
// Returns the exit status, from the one table of app/ExitStatus.h.
[[nodiscard]] int RunCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                             const PlayFunction& play = {});

}  // namespace gz::app
