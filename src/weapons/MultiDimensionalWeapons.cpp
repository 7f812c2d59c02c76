/*
 * Binds the scene references of the weapon record under their own names during static
 * initialisation. There is no other logic here; a member added to the record needs its own Field
 * line to be reachable by name.
 */
#include "weapons/MultiDimensionalWeapons.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
const bool bound = platform::engine::BindRecord<MultiDimensionalWeapons>("MultiDimensionalWeapons")
                       .Field("weaponObject", &MultiDimensionalWeapons::weaponObject)
                       .Field("weaponObject2", &MultiDimensionalWeapons::weaponObject2)
                       .Field("weaponObjectBack", &MultiDimensionalWeapons::weaponObjectBack)
                       .Field("muzzleFlashRenderer", &MultiDimensionalWeapons::muzzleFlashRenderer)
                       .Field("muzzleSmokePos", &MultiDimensionalWeapons::muzzleSmokePos)
                       .Field("shellEjectPos", &MultiDimensionalWeapons::shellEjectPos);
}  // namespace
}  // namespace gz
