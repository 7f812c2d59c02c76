/*
 * Turns the player's held camera button into single view switches. Update compares the button with
 * its state in the previous frame, and ToggleView moves the camera locally and then informs the
 * weapon rig.
 */
#include "platform/fps/CameraController.h"

#include "platform/engine/Reflection.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/InputBridge.h"

namespace platform::fps {
namespace {}  // namespace

void CameraController::Update() {
  const engine::GameObject* player = playerObj.Get();
  // A missing player or bridge counts as a released button.
  const InputBridge* input = player ? player->GetComponent<InputBridge>() : nullptr;
  const bool held = input && input->cameraToggleHeld;
  // Held over three frames, the button toggles in the first only.
  if (held && !toggleWasHeld) ToggleView();
  toggleWasHeld = held;
}

void CameraController::ToggleView() {
  thirdPerson = !thirdPerson;
  engine::Transform& t = transform();
  if (thirdPerson) {
    // Saved at each switch, so the way back restores this exact position and drops any movement
    // made in third person.
    firstPersonPosition = t.localPosition;
    t.localPosition += thirdPersonOffset;
  } else {
    t.localPosition = firstPersonPosition;
  }
  // Comes last, so the rig finds the new view and position in place.
  if (WeaponRig* rig = HookOf<WeaponRig>(weaponRig.Get())) rig->OnCameraToggled();
}

namespace {
const bool bound = engine::Bind<CameraController>("CameraController")
                       .Field("playerObj", &CameraController::playerObj)
                       .Field("gunObj", &CameraController::gunObj)
                       .Field("weaponRig", &CameraController::weaponRig)
                       .Field("rotating", &CameraController::rotating)
                       .Field("thirdPerson", &CameraController::thirdPerson)
                       .Field("animatedAngles", &CameraController::animatedAngles)
                       .Field("thirdPersonOffset", &CameraController::thirdPersonOffset)
                       .Operation("ToggleView", &CameraController::ToggleView);
}  // namespace

}  // namespace platform::fps
