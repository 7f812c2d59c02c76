/*
 * Binds the hit record's fields by name during static initialisation, so reflection can find them
 * without any explicit call.
 */
#include "world/OnHit.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
const bool bound = platform::engine::BindRecord<OnHit>("OnHit")
                       .Field("fadeSpeed", &OnHit::fadeSpeed)
                       .Field("onHitAlpha", &OnHit::onHitAlpha)
                       .Field("duration", &OnHit::duration);
}  // namespace
}  // namespace gz
