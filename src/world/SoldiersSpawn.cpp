/*
 * Runs a countdown that is refilled in each frame a live copy exists and falls only once that copy
 * is gone.
 */
#include "world/SoldiersSpawn.h"

#include "platform/engine/Reflection.h"
#include "world/BarrelSpawn.h"

namespace gz {

void SoldiersSpawn::Start() {
  // Replaces any bound value, so with an empty gunInstance the first update spawns without a wait.
  timeLeft = 0.0f;
}

void SoldiersSpawn::Update() {
  if (timeLeft > spawnTime) {
    timeLeft = spawnTime;
  } else if (gunInstance) {
    // Held full while the copy lives, so the wait is counted from its loss, not from its spawn.
    timeLeft = spawnTime;
  } else if (timeLeft <= 0.0f) {
    timeLeft = 0.0f;
    gunInstance = SpawnCopy(soldiersTemplate, transform());
    timeLeft = spawnTime;
  }
  // The countdown runs only while no copy is in play.
  if (!gunInstance) timeLeft -= engine::Time::deltaTime();
}

namespace {
const bool bound = engine::Bind<SoldiersSpawn>("SoldiersSpawn")
                       .Field("soldiersTemplate", &SoldiersSpawn::soldiersTemplate)
                       .Field("spawnTime", &SoldiersSpawn::spawnTime)
                       .Field("gunInstance", &SoldiersSpawn::gunInstance)
                       .Field("timeLeft", &SoldiersSpawn::timeLeft);
}  // namespace

}  // namespace gz
