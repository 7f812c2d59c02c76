#pragma once
#include <vector>

namespace platform::engine {

// An easing curve: keys of (time, value, tangents) joined by cubic Hermite pieces. Before the
// first key and after the last the curve holds the end value.
class AnimationCurve {
 public:
  struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keyframes);

  // A straight line from (t0, v0) to (t1, v1).
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Starts and ends with zero slope.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  [[nodiscard]] float Evaluate(float time) const;
  [[nodiscard]] const std::vector<Keyframe>& keys() const noexcept { return keyframes; }

 private:
  std::vector<Keyframe> keyframes;  // sorted by time
};

}  // namespace platform::engine
