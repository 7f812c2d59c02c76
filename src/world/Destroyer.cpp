/*
 * Schedules the removal of its own object once, at start, with the delay taken from destroyTime.
 */
#include "world/Destroyer.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace engine = platform::engine;

void Destroyer::Start() {
  engine::Destroy(gameObject(), destroyTime);
}

namespace {
const bool bound = engine::Bind<Destroyer>("Destroyer").Field("destroyTime", &Destroyer::destroyTime);
}  // namespace

}  // namespace gz
