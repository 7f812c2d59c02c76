/*
 * Copies five tunable fields into the engine's application settings once, in Start, so a field
 * changed after that has no effect here until Start runs again.
 */
#include "level/AppCoreControl.h"

#include "platform/engine/Reflection.h"
#include "platform/os/OsServices.h"

namespace gz {
namespace {}  // namespace

void AppCoreControl::Start() {
  platform::os::AppSettings& app = engine::Engine::Current().os().app;
  // The two flags have opposite senses: the default pauseOnFocusLoss of false makes
  // runInBackground true.
  app.runInBackground = !pauseOnFocusLoss;
  app.targetFrameRate = frameRateLimit;
  app.vSyncCount = enableVsync ? 1 : 0;
  app.maxQueuedFrames = maxQueuedFrames;
  app.antiAliasing = static_cast<int>(antialiasing);
}

namespace {
const bool bound = engine::Bind<AppCoreControl>("AppCoreControl")
                       .Field("frameRateLimit", &AppCoreControl::frameRateLimit)
                       .Field("enableVsync", &AppCoreControl::enableVsync)
                       .Field("maxQueuedFrames", &AppCoreControl::maxQueuedFrames)
                       .Field("pauseOnFocusLoss", &AppCoreControl::pauseOnFocusLoss)
                       .Field("antialiasing", &AppCoreControl::antialiasing);
}  // namespace

}  // namespace gz
