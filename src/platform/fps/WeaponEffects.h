#pragma once
#include "platform/engine/Engine.h"

namespace platform::physics {
class Collider;
}

namespace platform::fps {

// The tracers and impact marks of shots, on the player's weapon object. Headless it records what
// it was asked to draw; the window build draws from the same record.
class WeaponEffects final : public engine::Component {
 public:
  int tracersDrawn = 0;
  int impactsShown = 0;
  engine::Vector3 lastTracerStart{0.0f};
  engine::Vector3 lastTracerDirection{0.0f};
  engine::Vector3 lastImpactPoint{0.0f};
  engine::Vector3 lastImpactNormal{0.0f};
  int lastImpactLayer = -1;

  // A bullet tracer from `position` along `direction`, starting `tracerOffset` along it.
  void BulletTracers(const engine::Vector3& direction, const engine::Vector3& position, float tracerOffset,
                     bool playerTracer, bool thirdPerson);
  // The mark and particles of a shot landing on `hitCollider`.
  void ImpactEffects(const physics::Collider* hitCollider, const engine::Vector3& hitPoint, bool npcHit,
                     bool isMeleeAttack, const engine::Vector3& hitNormal);
};

}  // namespace platform::fps
