#include "level/GraphicsController.h"

#include <algorithm>

#include "platform/engine/Reflection.h"

namespace gz {
namespace {}  // namespace

void GraphicsController::Start() {
  // Arrays of unequal length pair up as far as the shorter goes.
  const std::size_t n = std::min(originalMat.size(), optimizedMat.size());
  for (std::size_t i = 0; i < n; ++i) {
    platform::media::Material* target = originalMat[i].Get();
    const platform::media::Material* source = optimizedMat[i].Get();
    if (target && source) target->CopyPropertiesFromMaterial(*source);
  }
}

namespace {
const bool bound = engine::Bind<GraphicsController>("GraphicsController")
                       .Field("originalMat", &GraphicsController::originalMat)
                       .Field("optimizedMat", &GraphicsController::optimizedMat);
}  // namespace

}  // namespace gz
