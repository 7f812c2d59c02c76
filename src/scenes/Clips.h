#pragma once
// The scenes' animation clips: the motions their animators and animations play.
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/media/AnimationClip.h"

namespace gz::scenes::clips {
namespace engine = platform::engine;
namespace media = platform::media;

// Below the 720-unit canvas from anywhere on it: a panel moved so far is out of sight and of reach.
inline constexpr float kOffCanvas = -760.0f;

inline media::AnimationClip& Clip(engine::GameObject& g, std::string_view name, std::string_view parameter,
                                  bool value, engine::Vector3 offset, float length,
                                  std::string_view path = {}) {
  auto& c = g.AddComponent<media::AnimationClip>();
  c.clipName = std::string(name);
  c.parameter = std::string(parameter);
  c.value = value;
  c.offset = offset;
  c.length = length;
  c.path = std::string(path);
  return c;
}

// A UI motion on real time, so it runs while the game is paused too.
inline media::AnimationClip& UiClip(engine::GameObject& g, std::string_view name, std::string_view parameter,
                                    bool value, engine::Vector2 offset, float length) {
  media::AnimationClip& c = Clip(g, name, parameter, value, {offset.x, offset.y, 0.0f}, length);
  c.unscaledTime = true;
  return c;
}

// Comes in from `start` each time it plays.
inline media::AnimationClip& From(media::AnimationClip& c, engine::Vector2 start) {
  c.fromStart = true;
  c.startOffset = {start.x, start.y, 0.0f};
  return c;
}

}  // namespace gz::scenes::clips
