/*
 * Sets the hit points at start, replacing whatever value `health` was given before then.
 */
#include "world/HealthSystem1.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace engine = platform::engine;

void HealthSystem1::Start() {
  health = kStartHealth;
}

namespace {
const bool bound = engine::Bind<HealthSystem1>("HealthSystem1").Field("health", &HealthSystem1::health);
}  // namespace

}  // namespace gz
