/*
 * Passes each trigger entry on to the door without looking at who entered; without a door it does
 * nothing.
 */
#include "world/VertDoorManager.h"

#include "platform/engine/Reflection.h"

namespace gz {

void VertDoorManager::OnTriggerEnter(platform::physics::Collider& /*other*/) {
  if (auto* door = door1.Get()) door->OpenDoor();
}

namespace {
const bool bound = engine::Bind<VertDoorManager>("VertDoorManager").Field("door1", &VertDoorManager::door1);
}  // namespace

}  // namespace gz
