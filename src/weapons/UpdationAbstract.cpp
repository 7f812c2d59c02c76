/*
 * Binds the record's single field, `weapons`, to reflection while the constant `bound` is
 * initialised.
 */
#include "weapons/UpdationAbstract.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
const bool bound = platform::engine::BindRecord<UpdationAbstract>("UpdationAbstract")
                       .Field("weapons", &UpdationAbstract::weapons);
}  // namespace
}  // namespace gz
