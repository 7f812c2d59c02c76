#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace platform::engine {

// The engine's one seeded generator; every draw derives from a uniform value in [0, 1), so
// tests and scripts can force the next draws.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) : gen(seed) {}
  void Seed(std::uint32_t seed) {
    gen.seed(seed);
    forced.clear();
  }
  // The next uniform draw returns value (clamped into [0, 1)).
  void ForceNext(double value);
  [[nodiscard]] double NextUniform();

 private:
  std::mt19937 gen;
  std::deque<double> forced;
};

class Random {
 public:
  // Uniform integer in [min, max); max <= min gives min.
  [[nodiscard]] static int Range(int min, int max);
  // Uniform float in [min, max].
  [[nodiscard]] static float Range(float min, float max);
  [[nodiscard]] static float value();
  static void InitState(std::uint32_t seed);
};

}  // namespace platform::engine
