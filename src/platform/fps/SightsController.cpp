#include "platform/fps/SightsController.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "platform/fps/WeaponBehavior.h"

namespace platform::fps {
namespace {}  // namespace

void SightsController::LateUpdate() {
  engine::Transform* t = gun.Get();
  if (!t) return;
  const float target = restHeight + switchOffset;
  const float step = std::min(1.0f, kSettleSpeed * engine::Time::deltaTime());
  engine::Vector3 p = t->localPosition;  // written whole, so the change is recorded
  p.y += (target - p.y) * step;
  t->localPosition = p;
}

namespace {
const bool bound = engine::Bind<SightsController>("SightsController")
                       .Field("reloading", &SightsController::reloading)
                       .Field("switchOffset", &SightsController::switchOffset)
                       .Field("gun", &SightsController::gun)
                       .Field("gunObj", &SightsController::gunObj)
                       .Field("currentWeapon", &SightsController::currentWeapon)
                       .Field("camAndWeapAnims", &SightsController::camAndWeapAnims)
                       .Field("animator", &SightsController::animator)
                       .Field("restHeight", &SightsController::restHeight);
}  // namespace

}  // namespace platform::fps
