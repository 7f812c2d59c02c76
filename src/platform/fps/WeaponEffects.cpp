#include "platform/fps/WeaponEffects.h"

#include "platform/engine/Reflection.h"
#include "platform/physics/Collider.h"

namespace platform::fps {

void WeaponEffects::BulletTracers(const engine::Vector3& direction, const engine::Vector3& position,
                                  float tracerOffset, bool /*playerTracer*/, bool /*thirdPerson*/) {
  ++tracersDrawn;
  lastTracerDirection = direction;
  lastTracerStart = position + direction * tracerOffset;
  Keep({lastTracerStart, lastTracerStart + direction * kTracerLength, {}, engine::Time::time(), false});
}

void WeaponEffects::ImpactEffects(const physics::Collider* hitCollider, const engine::Vector3& hitPoint,
                                  bool /*npcHit*/, bool /*isMeleeAttack*/, const engine::Vector3& hitNormal) {
  ++impactsShown;
  lastImpactPoint = hitPoint;
  lastImpactNormal = hitNormal;
  lastImpactLayer = hitCollider ? hitCollider->gameObject().layer : -1;
  Keep({hitPoint, hitPoint, hitNormal, engine::Time::time(), true});
}

void WeaponEffects::PlayerShot(const engine::Vector3& from, const engine::Vector3& to, bool hit,
                               const engine::Vector3& normal) {
  const float now = engine::Time::time();
  Keep({from, to, {}, now, false});
  if (hit) Keep({to, to, normal, now, true});
}

void WeaponEffects::Keep(const Mark& mark) {
  while (!marks.empty() && (marks.size() >= kMaxMarks || marks.front().time < mark.time - kMarkSeconds))
    marks.pop_front();
  marks.push_back(mark);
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
