/*
 * Enables the referenced collider on trigger entry, whichever body enters; nothing here disables
 * it again, and an unset reference is ignored.
 */
#include "world/EdgeClimbTriggerActivate.h"

#include "platform/engine/Reflection.h"

namespace gz {

void EdgeClimbTriggerActivate::OnTriggerEnter(platform::physics::Collider& /*other*/) {
  if (auto* edge = triggerToActivate.Get()) edge->SetEnabled(true);
}

namespace {
const bool bound = engine::Bind<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate")
                       .Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}  // namespace

}  // namespace gz
