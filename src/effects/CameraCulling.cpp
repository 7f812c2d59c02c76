/*
 * Sets up the camera once at start: layers 0, 24 and 25 are cut at 100, 80 and 1500 units, and the
 * spherical test makes that distance the same in every viewing direction.
 */
#include "effects/CameraCulling.h"

#include "platform/engine/Reflection.h"
#include "platform/media/Renderer.h"

namespace gz {

void CameraCulling::Start() {
  auto* cam = gameObject().GetComponent<platform::media::Camera>();
  if (!cam) return;
  cam->layerCullDistances.fill(0.0f);  // 0: the far distance applies
  cam->layerCullDistances[0] = 100.0f;
  cam->layerCullDistances[24] = 80.0f;
  cam->layerCullDistances[25] = 1500.0f;
  cam->layerCullSpherical = true;
}

namespace {
const bool bound = engine::Bind<CameraCulling>("CameraCulling");
}  // namespace

}  // namespace gz
