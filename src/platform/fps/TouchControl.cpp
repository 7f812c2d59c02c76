#include "platform/fps/TouchControl.h"

#include "platform/engine/Reflection.h"

namespace platform::fps {
namespace {
const bool bound = engine::Bind<TouchControl>("TouchControl")
                       .Field("kind", &TouchControl::kind)
                       .Field("button", &TouchControl::button);
}  // namespace
}  // namespace platform::fps
