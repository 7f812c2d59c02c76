#include "world/RemoteField.h"

namespace gz {
namespace {
namespace engine = platform::engine;
// The template by its own name: its two members are the same in every form. Listed only; a field
// holding one of the forms reaches it as that form.
using AnyRemoteField = RemoteField<std::monostate>;
const bool templateBound = engine::BindRecord<AnyRemoteField>("RemoteField")
                               .Field("targetScript", &AnyRemoteField::targetScript)
                               .Field("fieldName", &AnyRemoteField::fieldName);
// The two forms the scenes use.
const bool floatBound = engine::BindRecord<RemoteFloatHealth>("RemoteFloatHealth")
                            .Field("targetScript", &RemoteFloatHealth::targetScript)
                            .Field("fieldName", &RemoteFloatHealth::fieldName);
const bool intBound = engine::BindRecord<RemoteIntHealth>("RemoteIntHealth")
                          .Field("targetScript", &RemoteIntHealth::targetScript)
                          .Field("fieldName", &RemoteIntHealth::fieldName);
}  // namespace
}  // namespace gz
