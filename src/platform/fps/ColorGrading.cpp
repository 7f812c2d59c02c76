/*
 * Registers the colour-grading component with reflection, exposing its inherited enable switch as
 * an operation.
 */
#include "platform/fps/ColorGrading.h"

#include "platform/engine/Reflection.h"

namespace platform::fps {
namespace {
const bool bound =
    engine::Bind<ColorGrading>("ColorGrading").Operation("SetEnabled", &ColorGrading::SetEnabled);
}  // namespace
}  // namespace platform::fps
