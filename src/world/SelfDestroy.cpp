/*
 * Schedules the removal of the owning object once, at its start; the delay is read only then.
 */
#include "world/SelfDestroy.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace engine = platform::engine;

void SelfDestroy::Start() {
  engine::Destroy(gameObject(), m_time);
}

namespace {
const bool bound = engine::Bind<SelfDestroy>("SelfDestroy").Field("m_time", &SelfDestroy::m_time);
}  // namespace

}  // namespace gz
