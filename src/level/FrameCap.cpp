#include "level/FrameCap.h"

#include <cmath>
#include <limits>

#include "platform/engine/Reflection.h"
#include "platform/os/OsServices.h"

namespace gz {
namespace {

// Truncates towards zero; false when the value has no int (an unknown dpi of 0 gives infinity).
bool Truncate(double v, int& out) {
  // The range is tested while the value is still a double, since casting one that does not fit an
  // int is undefined.
  if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

void FrameCap::Start() {
  platform::os::AppSettings& app = engine::Engine::Current().os().app;
  app.vSyncCount = 0;
  app.targetFrameRate = frameRate;
  // Multiply before dividing: a size that comes out whole must not lose its last pixel to a scale
  // with no exact binary form.
  const auto atTarget = [&](int pixels) {
    return static_cast<double>(targetDPI) * pixels / static_cast<double>(app.dpi);
  };
  int w = 0;
  int h = 0;
  if (!Truncate(atTarget(app.screenWidth), w) || !Truncate(atTarget(app.screenHeight), h)) {
    engine::Log::Warning("FrameCap: the screen reports no usable dpi; the resolution is left as it is.");
    return;
  }
  newWidth = w;
  newHeight = h;
  app.SetResolution(newWidth, newHeight, false);
}

namespace {
const bool bound = engine::Bind<FrameCap>("FrameCap")
                       .Field("frameRate", &FrameCap::frameRate)
                       .Field("targetDPI", &FrameCap::targetDPI)
                       .Field("newWidth", &FrameCap::newWidth)
                       .Field("newHeight", &FrameCap::newHeight);
}  // namespace

}  // namespace gz
