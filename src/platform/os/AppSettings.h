#pragma once
#include <optional>

namespace platform::os {

// The application-level settings the game writes (frame rate, sync, resolution) and its
// requests to the runtime (quit, garbage collection). Headless runs only record them; the
// window build reads them back each frame.
class AppSettings {
 public:
  struct Resolution {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
  };

  int targetFrameRate = -1;  // -1: the platform default
  int vSyncCount = 0;
  int maxQueuedFrames = 2;
  int antiAliasing = 0;
  bool runInBackground = false;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fullscreen = true;
  float dpi = 160.0f;

  // Records the call; the screen size follows only a positive width and height.
  void SetResolution(int width, int height, bool fullscreenMode);
  [[nodiscard]] const std::optional<Resolution>& LastResolution() const { return lastResolution; }

  void Quit() { quitRequested = true; }
  [[nodiscard]] bool QuitRequested() const { return quitRequested; }

  void CollectGarbage() { ++garbageCollections; }
  [[nodiscard]] int GarbageCollections() const { return garbageCollections; }

 private:
  std::optional<Resolution> lastResolution;
  bool quitRequested = false;
  int garbageCollections = 0;
};

}  // namespace platform::os
