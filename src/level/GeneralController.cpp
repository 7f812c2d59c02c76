/*
 * Sets the frame pacing and the output size once, at start, from the bound scale and frame rate,
 * and leaves the computed size in its own fields.
 */
#include "level/GeneralController.h"

#include "platform/engine/Reflection.h"
#include "platform/os/OsServices.h"

namespace gz {
namespace {}  // namespace

void GeneralController::Start() {
  platform::os::AppSettings& app = engine::Engine::Current().os().app;
  app.vSyncCount = 0;
  app.targetFrameRate = frameRate;
  // The fields keep the fraction that the casts below drop: 0.7 of a 1366 wide screen is about
  // 956.2, requested as 956.
  width = parameter * static_cast<float>(app.screenWidth);
  height = parameter * static_cast<float>(app.screenHeight);
  app.SetResolution(static_cast<int>(width), static_cast<int>(height), false);
}

namespace {
const bool bound = engine::Bind<GeneralController>("GeneralController")
                       .Field("parameter", &GeneralController::parameter)
                       .Field("frameRate", &GeneralController::frameRate)
                       .Field("width", &GeneralController::width)
                       .Field("height", &GeneralController::height);
}  // namespace

}  // namespace gz
