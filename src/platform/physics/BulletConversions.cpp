// Bullet's view of the engine's placements and shapes.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics::detail {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
constexpr float kMinExtent = 1e-4f;
constexpr float kMinMass = 1e-4f;
constexpr float kBoxMargin = 0.04f;
}  // namespace

// A quaternion of zero or non-finite length cannot be normalised and becomes the identity (w = 1).
Quaternion Unit(const Quaternion& q) {
  const float n = glm::length(q);
  return n > 0.0f && std::isfinite(n) ? q / n : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

Pose PoseOf(const Transform& t, const Transform* stop) {
  if (&t == stop) return {};
  Pose p{t.localPosition, t.localRotation, t.localScale};
  // Climbs towards the root, or up to but not including `stop`, applying each parent's scale,
  // rotation and offset: local x 1 under a parent at x 5 with scale 2 ends at x 7.
  for (const Transform* a = t.parent(); a && a != stop; a = a->parent()) {
    p.position = a->localPosition + a->localRotation * (a->localScale * p.position);
    p.rotation = a->localRotation * p.rotation;
    p.scale = a->localScale * p.scale;
  }
  return p;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      // Half extents (1, 0.02, 1) get a margin of min(0.04, 0.01) = 0.01.
      const Vector3 h = glm::max(s.halfExtents, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet keeps the margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
    case ShapeKind::Capsule: {
      const float r = std::max(s.radius, kMinExtent);
      // Bullet's capsule height spans only the straight part, without the round ends.
      const float length = 2.0f * s.halfSegment;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
      return std::make_unique<btCapsuleShape>(r, length);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

float SmallestExtent(const ColliderShape& s) {
  if (s.kind == ShapeKind::Box) return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  return s.radius;
}

float Damping(float drag) {
  // Bullet multiplies velocity by (1 - damping)^dt, so this form yields e^(-drag * dt). Drag 1
  // gives about 0.632; negative or non-finite drag gives none.
  return 1.0f - std::exp(-std::max(0.0f, std::isfinite(drag) ? drag : 0.0f));
}

// Bullet takes a mass of 0 as a static body, hence the floor.
float ClampMass(float mass) {
  return std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
}

bool InLayers(int layer, int layerMask) {
  // The range test comes first because shifting by 32 or more is undefined. Mask 5 holds layers 0
  // and 2.
  return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace platform::physics::detail
