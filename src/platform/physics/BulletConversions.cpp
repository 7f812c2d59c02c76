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

Quaternion Unit(const Quaternion& q) {
  const float n = glm::length(q);
  return n > 0.0f && std::isfinite(n) ? q / n : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

Pose PoseOf(const Transform& t, const Transform* stop) {
  if (&t == stop) return {};
  Pose p{t.localPosition, t.localRotation, t.localScale};
  for (const Transform* a = t.parent(); a && a != stop; a = a->parent()) {
    p.position = a->localPosition + a->localRotation * (a->localScale * p.position);
    p.rotation = a->localRotation * p.rotation;
    p.scale = a->localScale * p.scale;
  }
  return p;
}

const FrameCache::Frame& FrameCache::Of(const Transform& t) {
  if (&t == lastKey && last->pass == pass) return *last;  // siblings come one after another
  Frame& f = frames[&t];  // elements stay put as the map grows
  lastKey = &t;
  last = &f;
  if (f.pass == pass) return f;
  t.WatchChanges();  // it places colliders: its setters must bring the next query to sync
  const Transform* parent = t.parent();
  const Frame* up = parent ? &Of(*parent) : nullptr;
  const std::uint64_t parentStamp = up ? up->stamp : 0;
  if (f.stamp == 0 || f.parent != parent || f.parentStamp != parentStamp || f.local.position != t.localPosition ||
      f.local.rotation != t.localRotation || f.local.scale != t.localScale) {
    const engine::Matrix4 local = glm::translate(engine::Matrix4(1.0f), t.localPosition) *
                                  glm::mat4_cast(t.localRotation) * glm::scale(engine::Matrix4(1.0f), t.localScale);
    f.matrix = up ? up->matrix * local : local;
    f.rotation = up ? up->rotation * t.localRotation : t.localRotation;
    f.scale = up ? up->scale * t.localScale : t.localScale;
    f.local = {t.localPosition, t.localRotation, t.localScale};
    f.parent = parent;
    f.parentStamp = parentStamp;
    f.stamp = nextStamp++;
  }
  f.pass = pass;
  ++usedThisPass;
  return f;
}

void FrameCache::Trim() {
  if (frames.size() > 4 * usedThisPass + 64) {
    std::erase_if(frames, [this](const auto& kv) { return kv.second.pass != pass; });
    lastKey = nullptr;
  }
  usedThisPass = 0;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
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
  return 1.0f - std::exp(-std::max(0.0f, std::isfinite(drag) ? drag : 0.0f));
}

float ClampMass(float mass) {
  return std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
}

bool InLayers(int layer, int layerMask) {
  return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace platform::physics::detail
