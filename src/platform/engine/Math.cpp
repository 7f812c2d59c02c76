/*
 * Provides rotation, easing and angle helpers over glm, with angles in degrees at the interface
 * and radians inside. The functions keep no state: damping stores its speed in a variable that the
 * caller owns and passes back on the next step. Euler and ToEuler must agree on axis order, so a
 * change to one needs the matching change in the other.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace platform::engine::math {

Quaternion Euler(const Vector3& degrees) {
  const Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, kRight);
  const Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, kUp);
  const Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, kForward);
  return qy * qx * qz;
}

namespace {
float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Keeps rounding noise from reading as almost a full turn: -0.00001 becomes about 360 above and
  // then 0.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

Vector3 ToEuler(const Quaternion& q) {
  // Inverse of Euler(): y * x * z order.
  const Matrix4 m = glm::mat4_cast(glm::normalize(q));
  // Rounding can push the element slightly past 1, where asin would give NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near a pitch of 90 degrees up or down, y and z turn about the same axis, so z is fixed at 0
    // and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < 1e-6f) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  const Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  // With the default up and a vertical forward the cross product vanishes, so the z axis stands
  // in: forward (0, 1, 0) gives right (-1, 0, 0).
  if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::quat_cast(basis);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Polynomial approximation of exp(-x), which keeps the decay stable for long steps.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the target: from 0 towards 10, an out of 10.2 becomes 10 and the
  // velocity 0.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = deltaTime > 0.0f ? (out - target) / deltaTime : 0.0f;
  }
  return out;
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 this gives -340, and the correction below makes it 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // From 350 towards 10 the target becomes 370, so the result may pass 360 and is not wrapped.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}

int RoundToInt(float v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace platform::engine::math
