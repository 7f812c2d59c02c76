/*
 * Turns the system cursor off once, when the component starts, and binds the crosshair image by
 * name.
 */
#include "weapons/Crosshair.h"

#include "platform/engine/Reflection.h"
#include "platform/fps/Cursor.h"

namespace gz {
namespace {}  // namespace

void Crosshair::Start() {
  platform::fps::Cursor::visible = false;
}

namespace {
const bool bound =
    engine::Bind<Crosshair>("Crosshair").Field("crosshairTexture", &Crosshair::crosshairTexture);
}  // namespace

}  // namespace gz
