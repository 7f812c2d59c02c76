#include "world/BarrelSpawn.h"

#include "platform/engine/Reflection.h"

namespace gz {

engine::GameObject* SpawnCopy(const engine::Ref<engine::GameObject>& original, const engine::Transform& at) {
  const engine::GameObject* source = original.Get();
  if (!source) return nullptr;
  engine::GameObject& copy = engine::Instantiate(*source, at.position(), at.rotation());
  copy.SetActive(true);
  return &copy;
}

void BarrelSpawn::Start() {
  // One copy per spawner, even if it is started again by a copy of the spawner itself.
  if (barrelInstance) return;
  barrelInstance = SpawnCopy(barrelTemplate, transform());
}

namespace {
const bool bound = engine::Bind<BarrelSpawn>("BarrelSpawn")
                       .Field("barrelTemplate", &BarrelSpawn::barrelTemplate)
                       .Field("barrelInstance", &BarrelSpawn::barrelInstance);
}  // namespace

}  // namespace gz
