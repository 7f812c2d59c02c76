/*
 * Builds a two-step chain under the player: a pivot 0.7 above the body's origin carries the mouse
 * look, and the camera is its child, so the camera moves and turns with the pivot.
 */
#include "scenes/PlayerRig.h"

#include "platform/fps/MouseLook.h"
#include "platform/media/Renderer.h"

namespace gz::scenes {
namespace engine = platform::engine;

engine::GameObject& BuildLookRig(engine::GameObject& player) {
  engine::GameObject& look = engine::GameObject::Create("CameraMain", &player.transform());
  look.tag = "CameraMain";
  look.transform().localPosition = {0.0f, 0.7f, 0.0f};
  look.AddComponent<platform::fps::MouseLook>();
  engine::GameObject& camera = engine::GameObject::Create("MainCamera", &look.transform());
  camera.tag = "MainCamera";
  camera.AddComponent<platform::media::Camera>().farClipPlane = 500.0f;
  return camera;
}

}  // namespace gz::scenes
