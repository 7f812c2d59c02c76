#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace gz::scenes {

// The objects every part of the gameplay scene hangs its own objects on; filled by the scene's
// main builder before the parts run.
struct GameplayAnchors {
  platform::engine::GameObject* player = nullptr;      // tag "Player": body, controller, input bridge
  platform::engine::GameObject* mainCamera = nullptr;  // tag "MainCamera"
  platform::engine::GameObject* hud = nullptr;         // tag "GameUI": the level controller's canvas
  platform::engine::GameObject* interior1 = nullptr;   // parents of each interior variant's props
  platform::engine::GameObject* interior2 = nullptr;
};

// A subsystem adds its objects to a scene through a part registered in its own builder file,
// so each subsystem's content stays in one place and the scene needs no link to it.
using GameplayPart = std::function<void(GameplayAnchors&)>;

struct GameplayPartRegistration {
  GameplayPartRegistration(int order, std::string name, GameplayPart part);
};

// Runs every registered part in order (lowest first, then by name).
void BuildGameplayParts(GameplayAnchors& anchors);

}  // namespace gz::scenes
