#include "platform/fps/CameraController.h"

#include "platform/engine/Reflection.h"
#include "platform/fps/RigHooks.h"

namespace platform::fps {
namespace {
const bool bound = engine::Bind<CameraController>("CameraController")
                       .Field("playerObj", &CameraController::playerObj)
                       .Field("gunObj", &CameraController::gunObj)
                       .Field("weaponRig", &CameraController::weaponRig)
                       .Field("rotating", &CameraController::rotating)
                       .Field("thirdPerson", &CameraController::thirdPerson)
                       .Operation("ToggleView", &CameraController::ToggleView);
}  // namespace

void CameraController::ToggleView() {
  thirdPerson = !thirdPerson;
  transform().localPosition = thirdPerson ? thirdPersonOffset : engine::Vector3(0.0f);
  RigHooks::SetBool(weaponRig.Get(), "cameraToggleState", true);
}

}  // namespace platform::fps
