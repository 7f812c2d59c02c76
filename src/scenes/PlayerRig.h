#pragma once
// The first-person rig both level scenes put on their player body.
#include "platform/engine/Engine.h"

namespace gz::scenes {

// The look pivot "CameraMain" (mouse look) on the body and the "MainCamera" camera on the pivot,
// far distance 500, neither drawn. Returns the camera object for the scene's own camera parts.
platform::engine::GameObject& BuildLookRig(platform::engine::GameObject& player);

}  // namespace gz::scenes
