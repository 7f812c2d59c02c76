#include "world/RemoteField.h"

namespace gz {
namespace {
namespace engine = platform::engine;
// The two forms the scenes use; both read and write the same two members.
const bool floatBound = engine::BindRecord<RemoteFloatHealth>("RemoteFloatHealth")
                            .Field("targetScript", &RemoteFloatHealth::targetScript)
                            .Field("fieldName", &RemoteFloatHealth::fieldName);
const bool intBound = engine::BindRecord<RemoteIntHealth>("RemoteIntHealth")
                          .Field("targetScript", &RemoteIntHealth::targetScript)
                          .Field("fieldName", &RemoteIntHealth::fieldName);
}  // namespace
}  // namespace gz
