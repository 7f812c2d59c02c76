/*
 * Binds the record's fields under their own names during static initialisation and holds no other
 * logic; a renamed member needs its string here considered too.
 */
#include "weapons/MultiDimensionalInt.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
const bool bound = platform::engine::BindRecord<MultiDimensionalInt>("MultiDimensionalInt")
                       .Field("NpcCounts", &MultiDimensionalInt::NpcCounts)
                       .Field("NpcLoads", &MultiDimensionalInt::NpcLoads)
                       .Field("NpcDelay", &MultiDimensionalInt::NpcDelay)
                       .Field("NpcTypes", &MultiDimensionalInt::NpcTypes);
}  // namespace
}  // namespace gz
