/*
 * Starts a coroutine that waits for the end of the frame and then copies the template at this
 * object's position and rotation.
 */
#include "world/EnemiesSpawn.h"

#include "platform/engine/Reflection.h"
#include "world/BarrelSpawn.h"

namespace gz {

void EnemiesSpawn::Start() {
  StartCoroutine(waitSpawn());
}

engine::Routine EnemiesSpawn::waitSpawn() {
  co_await engine::EndOfFrame{};
  // Checked after the wait, so an instance set in the meantime counts too.
  if (barrelInstance) co_return;  // never a second copy beside the first
  barrelInstance = SpawnCopy(barrelTemplate, transform());
}

namespace {
const bool bound = engine::Bind<EnemiesSpawn>("EnemiesSpawn")
                       .Field("barrelTemplate", &EnemiesSpawn::barrelTemplate)
                       .Field("barrelInstance", &EnemiesSpawn::barrelInstance)
                       .Operation("waitSpawn", &EnemiesSpawn::waitSpawn);
}  // namespace

}  // namespace gz
