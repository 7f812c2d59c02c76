/*
 * Turns uniform draws from the engine's generator into ranged numbers, taking queued forced values
 * first.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace platform::engine {

void RandomGenerator::ForceNext(double value) {
  forced.push_back(std::clamp(value, 0.0, std::nextafter(1.0, 0.0)));
}

double RandomGenerator::NextUniform() {
  if (!forced.empty()) {
    // A forced draw does not advance the generator, so its own sequence resumes where it stopped.
    double v = forced.front();
    forced.pop_front();
    return v;
  }
  // 32 random bits mapped to [0, 1) the same way on every platform.
  return static_cast<double>(gen()) / 4294967296.0;
}

int Random::Range(int min, int max) {
  // Returns before drawing, so an empty range leaves a forced value queued.
  if (max <= min) return min;
  double u = Engine::Current().random().NextUniform();
  auto span = static_cast<double>(max) - static_cast<double>(min);
  int v = min + static_cast<int>(std::floor(u * span));
  return std::min(v, max - 1);
}

float Random::Range(float min, float max) {
  double u = Engine::Current().random().NextUniform();
  // Although u is below 1, the conversion to float can round up to max.
  return static_cast<float>(min + (max - min) * u);
}

float Random::value() {
  return static_cast<float>(Engine::Current().random().NextUniform());
}

void Random::InitState(std::uint32_t seed) {
  Engine::Current().random().Seed(seed);
}

}  // namespace platform::engine
