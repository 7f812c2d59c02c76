#pragma once
#include <cstdint>

namespace platform::engine {

// The clock state of one run. Game time moves by the capped real step times the time scale;
// real time is the sum of the frames' real steps (simulated ones in headless runs).
struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  double levelLoadTime = 0.0;  // game time at the last scene load
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  std::uint64_t frameCount = 0;
};

// Reads and sets the running engine's time.
class Time {
 public:
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float unscaledDeltaTime();
  [[nodiscard]] static float time();
  [[nodiscard]] static double timeAsDouble();
  [[nodiscard]] static float unscaledTime();
  [[nodiscard]] static float realtimeSinceStartup();
  [[nodiscard]] static float timeSinceLevelLoad();
  [[nodiscard]] static float timeScale();
  static void SetTimeScale(float scale);
  [[nodiscard]] static std::uint64_t frameCount();
};

}  // namespace platform::engine
