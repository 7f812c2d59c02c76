/*
 * Sets the vertical sync count to zero at start, then compares the application's target frame rate
 * with `rate` on each update.
 */
#include "weapons/TargetFrame.h"

#include "platform/engine/Reflection.h"
#include "platform/os/OsServices.h"

namespace gz {
namespace {}  // namespace

void TargetFrame::Start() {
  engine::Engine::Current().os().app.vSyncCount = 0;
}

void TargetFrame::Update() {
  auto& app = engine::Engine::Current().os().app;
  // Writes only on a difference, so a changed `rate` applies at the next update.
  if (app.targetFrameRate != rate) app.targetFrameRate = rate;
}

namespace {
const bool bound = engine::Bind<TargetFrame>("TargetFrame").Field("rate", &TargetFrame::rate);
}  // namespace

}  // namespace gz
