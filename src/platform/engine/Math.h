#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace platform::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
  [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const Color&) const = default;
};

namespace math {
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

inline const Vector3 kForward{0.0f, 0.0f, 1.0f};
inline const Vector3 kUp{0.0f, 1.0f, 0.0f};
inline const Vector3 kRight{1.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game order).
Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
float SmoothStep(float from, float to, float t);
float Clamp01(float v);
float Lerp(float a, float b, float t);
// Critically damped smoothing towards target; velocity carries between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
float DeltaAngle(float current, float target);
float Distance(const Vector3& a, const Vector3& b);
// Rounds halves to even, as the HUD's number texts do.
int RoundToInt(float v);
}  // namespace math

}  // namespace platform::engine
