/*
 * Reads and scales the clock of the current engine, looked up anew on each call.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace platform::engine {
namespace {
TimeState& T() {
  return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
  return T().deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::time() {
  return static_cast<float>(T().time);
}
double Time::timeAsDouble() {
  return T().time;
}
float Time::unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(T().realtime);
}
float Time::timeSinceLevelLoad() {
  // Subtracts in double before narrowing, so short spans stay exact late in a long run.
  return static_cast<float>(T().time - T().levelLoadTime);
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale becomes 0, which halts game time instead of reversing it.
  T().timeScale = scale < 0.0f ? 0.0f : scale;
}
std::uint64_t Time::frameCount() {
  return T().frameCount;
}

}  // namespace platform::engine
