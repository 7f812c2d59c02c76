#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace gz::app::desktop {

class Speakers;

// The game's window: SDL2 owns the window, the GL context, input and audio; OpenSceneGraph's viewer
// is embedded in it and draws what the engine's objects and UI components say, every frame afresh.
class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Empty on success, else one line saying what is missing ("no display: ..."). Without an audio
  // device the window still opens, silent (silentBecause says why).
  [[nodiscard]] std::string Open(int width, int height, bool withAudio = true);

  // Reads the queued events. With `play` they reach the game: buttons under clicks fire, keys and
  // the mouse go to the input bridge. Returns false once the window was closed.
  bool HandleEvents(platform::engine::Engine& engine, bool play, float deltaTime);
  // Empty while the window and its display live, else what was lost ("the window was destroyed").
  [[nodiscard]] std::string Lost() const;
  // True while the mouse looks and fires (relative mode) rather than pointing.
  [[nodiscard]] bool PointerCaptured() const noexcept;
  // After the engine's step: ends one-frame presses.
  void AfterStep(platform::engine::Engine& engine);
  // Draws the engine's scene and UI and shows it.
  void Draw(platform::engine::Engine& engine);
  // Draws the last picture again (the engine may be gone) and writes it as PNG. Empty on success.
  [[nodiscard]] std::string Screenshot(const std::filesystem::path& file);

  // The audio device, when Open asked for it and found one.
  [[nodiscard]] Speakers* speakers() noexcept;
  // Why Open found no audio device ("no audio device (...)"); empty with sound or unasked.
  [[nodiscard]] const std::string& silentBecause() const noexcept { return silent; }
  // A strip across the top that the window, not the game, shows (a save that failed) until cleared.
  void ShowNotice(std::string line);
  void ClearNotice();
  [[nodiscard]] bool NoticeShown() const noexcept;

  [[nodiscard]] int width() const noexcept { return pixelsWide; }
  [[nodiscard]] int height() const noexcept { return pixelsHigh; }

  struct Timing {
    double drawSeconds = 0;
    int frames = 0;
  };
  [[nodiscard]] const Timing& timing() const noexcept { return times; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  int pixelsWide = 0;
  int pixelsHigh = 0;
  std::string silent;
  Timing times;
};

}  // namespace gz::app::desktop
