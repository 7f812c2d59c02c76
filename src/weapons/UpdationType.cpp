/*
 * Binds the record's six weapon lists to reflection by name, as a side effect of initialising
 * `bound`.
 */
#include "weapons/UpdationType.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
// Each string is separate from its member pointer, so renaming a member leaves the bound name as
// it was.
const bool bound = platform::engine::BindRecord<UpdationType>("UpdationType")
                       .Field("meleeWeapons", &UpdationType::meleeWeapons)
                       .Field("pistolWeapons", &UpdationType::pistolWeapons)
                       .Field("rifleWeapons", &UpdationType::rifleWeapons)
                       .Field("miniWeapons", &UpdationType::miniWeapons)
                       .Field("shotWeapons", &UpdationType::shotWeapons)
                       .Field("sniperWeapons", &UpdationType::sniperWeapons);
}  // namespace
}  // namespace gz
