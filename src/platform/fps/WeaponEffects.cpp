/*
 * Records the shot visuals requested of it: each call raises a counter and overwrites the previous
 * tracer's or impact's values, so only the latest survives. Tracers and impacts share no fields,
 * so the order of the calls does not matter. A static initialiser registers the fields by name
 * with the engine's reflection.
 */
#include "platform/fps/WeaponEffects.h"

#include "platform/engine/Reflection.h"
#include "platform/physics/Collider.h"

namespace platform::fps {

void WeaponEffects::BulletTracers(const engine::Vector3& direction, const engine::Vector3& position,
                                  float tracerOffset, bool /*playerTracer*/, bool /*thirdPerson*/) {
  ++tracersDrawn;
  lastTracerDirection = direction;
  // With unit-length direction (0,0,1), position (0,0,0) and offset 2, this gives (0,0,2).
  lastTracerStart = position + direction * tracerOffset;
}

void WeaponEffects::ImpactEffects(const physics::Collider* hitCollider, const engine::Vector3& hitPoint,
                                  bool /*npcHit*/, bool /*isMeleeAttack*/, const engine::Vector3& hitNormal) {
  ++impactsShown;
  lastImpactPoint = hitPoint;
  lastImpactNormal = hitNormal;
  // A null collider is accepted and gives -1, replacing the layer of the earlier hit.
  lastImpactLayer = hitCollider ? hitCollider->gameObject().layer : -1;
}

namespace {
const bool bound = engine::Bind<WeaponEffects>("WeaponEffects")
                       .Field("tracersDrawn", &WeaponEffects::tracersDrawn)
                       .Field("impactsShown", &WeaponEffects::impactsShown)
                       .Field("lastTracerStart", &WeaponEffects::lastTracerStart)
                       .Field("lastTracerDirection", &WeaponEffects::lastTracerDirection)
                       .Field("lastImpactPoint", &WeaponEffects::lastImpactPoint)
                       .Field("lastImpactNormal", &WeaponEffects::lastImpactNormal)
                       .Field("lastImpactLayer", &WeaponEffects::lastImpactLayer);
}  // namespace

}  // namespace platform::fps
