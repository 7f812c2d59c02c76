/*
 * Binds the record's one field, `weapons`, to reflection when `bound` is initialised.
 */
#include "weapons/WeaponAbstract.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
const bool bound =
    platform::engine::BindRecord<WeaponAbstract>("WeaponAbstract").Field("weapons", &WeaponAbstract::weapons);
}  // namespace
}  // namespace gz
