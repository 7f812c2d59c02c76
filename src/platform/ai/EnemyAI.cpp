#include "platform/ai/EnemyAI.h"

#include "platform/engine/Reflection.h"

namespace platform::ai {
namespace {
const bool bound = engine::Bind<EnemyAI>("EnemyAI").Field("active", &EnemyAI::active);
}  // namespace
}  // namespace platform::ai
