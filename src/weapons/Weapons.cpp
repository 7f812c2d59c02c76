/*
 * Registers the weapon record's fields by name with the engine's reflection, as a side effect of
 * initialising one constant, so no function here has to be called.
 */
#include "weapons/Weapons.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
// Each string is a key separate from the C++ identifier: renaming a member needs its pointer
// changed here, while the string can stay as it is.
const bool bound = platform::engine::BindRecord<Weapons>("Weapons")
                       .Field("Name", &Weapons::Name)
                       .Field("Class", &Weapons::Class)
                       .Field("Type", &Weapons::Type)
                       .Field("powerScale", &Weapons::powerScale)
                       .Field("currentPower", &Weapons::currentPower)
                       .Field("maxPower", &Weapons::maxPower)
                       .Field("damage", &Weapons::damage)
                       .Field("range", &Weapons::range)
                       .Field("mobility", &Weapons::mobility)
                       .Field("accuracy", &Weapons::accuracy)
                       .Field("ammo_Capacity", &Weapons::ammo_Capacity)
                       .Field("equiped", &Weapons::equiped)
                       .Field("Upgradeable", &Weapons::Upgradeable)
                       .Field("buy", &Weapons::buy)
                       .Field("price", &Weapons::price);
}  // namespace
}  // namespace gz
