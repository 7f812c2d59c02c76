/*
 * Sets the canvas scaler once, at start, so a later change of screen size is not followed.
 */
#include "level/SelfAdaption.h"

#include "platform/engine/Reflection.h"
#include "platform/os/OsServices.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace {}  // namespace

void SelfAdaption::Start() {
  const platform::os::AppSettings& app = engine::Engine::Current().os().app;
  // Both casts matter: integer division would turn 1920 / 1080 into 1, which is below the wide
  // limit.
  const float aspect = static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight);
  if (auto* scaler = GetComponent<platform::ui::CanvasScaler>())
    scaler->matchWidthOrHeight = aspect >= kWideAspect ? 1.0f : 0.0f;
}

namespace {
const bool bound = engine::Bind<SelfAdaption>("SelfAdaption");
}  // namespace

}  // namespace gz
