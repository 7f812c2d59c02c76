/*
 * Tests rays, points and spheres against boxes, spheres and capsules by moving the query into the
 * shape's frame, where the shape is centred and unrotated. RaycastShape turns away origins inside
 * the shape, lets the helper for its kind find the entry point, then carries the result back to
 * world space. Ray directions must have unit length, because the sphere test relies on it and
 * distances are measured along the direction.
 */
#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform::physics {
namespace {
using engine::Quaternion;
using engine::Vector3;

// RayBox compares a direction component with this, RayCapsule a squared length, where it stands
// for a length of about 1e-6.
constexpr float kParallel = 1e-12f;

struct LocalRay {
  Vector3 origin;
  Vector3 direction;
};

LocalRay ToLocal(const PlacedShape& placed, const Vector3& origin, const Vector3& direction) {
  // The conjugate is the inverse only for a unit rotation. Such a rotation keeps lengths, so local
  // distances hold in the world too.
  const Quaternion inverse = glm::conjugate(placed.rotation);
  return {inverse * (origin - placed.center), inverse * direction};
}

Vector3 Axis(int axis) {
  Vector3 a{0.0f};
  a[std::clamp(axis, 0, 2)] = 1.0f;
  return a;
}

// Nearest point of the capsule's inner segment to p (local space).
Vector3 SegmentPoint(const ColliderShape& s, const Vector3& p) {
  const int k = std::clamp(s.axis, 0, 2);
  Vector3 q{0.0f};
  // With axis y and halfSegment 1, p = (2, 3, 0) gives (0, 1, 0).
  q[k] = std::clamp(p[k], -s.halfSegment, s.halfSegment);
  return q;
}

// Entry distance of a ray starting outside a sphere, if it enters.
std::optional<float> EnterSphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
  // Solves t² + 2bt + k = 0, which assumes a unit d. From (-5, 0, 0) along +x to a unit sphere at
  // the origin, b = -5, k = 24, disc = 1 and t = 4.
  const Vector3 m = o - c;
  const float b = glm::dot(m, d);
  const float k = glm::dot(m, m) - r * r;
  // Outside and heading away, so both roots lie behind the origin.
  if (k > 0.0f && b > 0.0f) return std::nullopt;
  const float disc = b * b - k;
  if (disc < 0.0f) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t < 0.0f) return std::nullopt;
  return t;
}

// Narrows the ray to the stretch that lies between all three pairs of faces. With half extents 1,
// a ray from (-3, 0.5, 0) along +x gets 2 to 4 from x, y and z only pass their range check, and
// the hit is at 2 with normal -x.
std::optional<ShapeRayHit> RayBox(const ColliderShape& s, const LocalRay& ray) {
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int hitAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const float o = ray.origin[i];
    const float d = ray.direction[i];
    const float h = s.halfExtents[i];
    // Parallel to these faces the ray is between them for its whole length or not at all, and
    // dividing by d would blow up.
    if (std::abs(d) < kParallel) {
      if (std::abs(o) > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    // The strict comparison leaves the normal with the earlier axis when a ray meets an edge
    // exactly.
    if (t1 > tNear) {
      tNear = t1;
      hitAxis = i;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return std::nullopt;
  }
  // No axis was set for a zero direction; a negative tNear means the box is behind the origin or
  // around it.
  if (hitAxis < 0 || tNear < 0.0f) return std::nullopt;
  ShapeRayHit hit;
  hit.distance = tNear;
  hit.point = ray.origin + ray.direction * tNear;
  hit.normal[hitAxis] = ray.direction[hitAxis] > 0.0f ? -1.0f : 1.0f;
  return hit;
}

std::optional<ShapeRayHit> RaySphere(const ColliderShape& s, const LocalRay& ray) {
  const auto t = EnterSphere(ray.origin, ray.direction, Vector3(0.0f), s.radius);
  if (!t) return std::nullopt;
  ShapeRayHit hit;
  hit.distance = *t;
  hit.point = ray.origin + ray.direction * *t;
  hit.normal = glm::normalize(hit.point);
  return hit;
}

// The nearest of three candidates is the entry: parts of the end spheres buried in the capsule can
// only be reached after its outer surface.
std::optional<ShapeRayHit> RayCapsule(const ColliderShape& s, const LocalRay& ray) {
  const int k = std::clamp(s.axis, 0, 2);
  const Vector3 axis = Axis(k);
  std::optional<ShapeRayHit> best;
  auto offer = [&](float t, const Vector3& normal) {
    if (best && best->distance <= t) return;
    best = ShapeRayHit{t, ray.origin + ray.direction * t, normal};
  };
  // The straight part: an infinite cylinder cut to the segment.
  const Vector3 o = ray.origin - axis * ray.origin[k];
  // Dropping the part along the axis leaves a circle test in the plane across it. d is no longer
  // unit length, hence the factor a in the quadratic below.
  const Vector3 d = ray.direction - axis * ray.direction[k];
  const float a = glm::dot(d, d);
  // A ray along the axis never crosses the side wall, so only the ends can be hit.
  if (a > kParallel) {
    const float b = glm::dot(o, d);
    const float c = glm::dot(o, o) - s.radius * s.radius;
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float along = ray.origin[k] + ray.direction[k] * t;
      if (t >= 0.0f && std::abs(along) <= s.halfSegment) offer(t, glm::normalize(o + d * t));
    }
  }
  // The two round ends.
  for (float end : {-s.halfSegment, s.halfSegment}) {
    const Vector3 c = axis * end;
    if (auto t = EnterSphere(ray.origin, ray.direction, c, s.radius))
      offer(*t, glm::normalize(ray.origin + ray.direction * *t - c));
  }
  return best;
}
}  // namespace

// The surface counts as inside, so a ray that starts on it reports no hit in RaycastShape.
bool ShapeContains(const PlacedShape& placed, const Vector3& point) {
  const Vector3 p = glm::conjugate(placed.rotation) * (point - placed.center);
  const ColliderShape& s = placed.shape;
  switch (s.kind) {
    case ShapeKind::Box:
      return std::abs(p.x) <= s.halfExtents.x && std::abs(p.y) <= s.halfExtents.y &&
             std::abs(p.z) <= s.halfExtents.z;
    case ShapeKind::Sphere:
      return glm::dot(p, p) <= s.radius * s.radius;
    case ShapeKind::Capsule: {
      const Vector3 q = p - SegmentPoint(s, p);
      return glm::dot(q, q) <= s.radius * s.radius;
    }
  }
  return false;
}

std::optional<ShapeRayHit> RaycastShape(const PlacedShape& placed, const Vector3& origin,
                                        const Vector3& direction, float maxDistance) {
  if (ShapeContains(placed, origin)) return std::nullopt;
  const LocalRay local = ToLocal(placed, origin, direction);
  std::optional<ShapeRayHit> hit;
  switch (placed.shape.kind) {
    case ShapeKind::Box:
      hit = RayBox(placed.shape, local);
      break;
    case ShapeKind::Sphere:
      hit = RaySphere(placed.shape, local);
      break;
    case ShapeKind::Capsule:
      hit = RayCapsule(placed.shape, local);
      break;
  }
  if (!hit || hit->distance > maxDistance) return std::nullopt;
  // Worked out from the world origin, replacing the local point; the normal only needs turning,
  // not moving.
  hit->point = origin + direction * hit->distance;
  hit->normal = placed.rotation * hit->normal;
  return hit;
}

// Compares the gap to the box, or to the sphere's centre or capsule's segment, with the combined
// radii. For a box of half extents 1 and a sphere of radius 2 at (3, 0, 0), the gap is 2, and
// exact touching counts.
bool SphereTouchesShape(const PlacedShape& placed, const Vector3& sphereCenter, float radius) {
  const Vector3 p = glm::conjugate(placed.rotation) * (sphereCenter - placed.center);
  const ColliderShape& s = placed.shape;
  Vector3 gap{0.0f};
  float reach = radius;
  switch (s.kind) {
    case ShapeKind::Box:
      gap = p - glm::clamp(p, -s.halfExtents, s.halfExtents);
      break;
    case ShapeKind::Sphere:
      gap = p;
      reach += s.radius;
      break;
    case ShapeKind::Capsule:
      gap = p - SegmentPoint(s, p);
      reach += s.radius;
      break;
  }
  return glm::dot(gap, gap) <= reach * reach;
}

float ShapeVolume(const ColliderShape& s) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float ball = 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
  switch (s.kind) {
    case ShapeKind::Box:
      return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ShapeKind::Sphere:
      return ball;
    case ShapeKind::Capsule:
      // The two ends make one ball and the middle is a cylinder of length 2 * halfSegment, so a
      // zero segment gives the plain sphere.
      return ball + kPi * s.radius * s.radius * 2.0f * s.halfSegment;
  }
  return 0.0f;
}

}  // namespace platform::physics
