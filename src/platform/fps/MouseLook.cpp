/*
 * Exposes the look sensitivity by name, so reflection can read and set it.
 */
#include "platform/fps/MouseLook.h"

#include "platform/engine/Reflection.h"

namespace platform::fps {
namespace {
const bool bound = engine::Bind<MouseLook>("MouseLook").Field("sensitivity", &MouseLook::sensitivity);
}  // namespace
}  // namespace platform::fps
