/*
 * Registers the rectangle's two corners by name with the engine's reflection during static
 * initialisation.
 */
#include "world/Boundary.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
const bool bound = platform::engine::BindRecord<Boundary>("Boundary")
                       .Field("min", &Boundary::min)
                       .Field("max", &Boundary::max);
}  // namespace
}  // namespace gz
