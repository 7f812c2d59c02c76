/*
 * Registers the six weapon category lists by name with the engine's reflection while static
 * objects are initialised.
 */
#include "weapons/WeaponsType.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
// The lists hold Weapons records, which have a binding of their own in Weapons.cpp.
const bool bound = platform::engine::BindRecord<WeaponsType>("WeaponsType")
                       .Field("meleeWeapons", &WeaponsType::meleeWeapons)
                       .Field("pistolWeapons", &WeaponsType::pistolWeapons)
                       .Field("rifleWeapons", &WeaponsType::rifleWeapons)
                       .Field("miniWeapons", &WeaponsType::miniWeapons)
                       .Field("shotWeapons", &WeaponsType::shotWeapons)
                       .Field("sniperWeapons", &WeaponsType::sniperWeapons);
}  // namespace
}  // namespace gz
