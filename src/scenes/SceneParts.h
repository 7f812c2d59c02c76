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

// Updates run in creation order, so what rides on the player's body (the weapon rig) is built
// before the HUD and its level controller: on the frame the player dies, the rig still sees the
// game running and drops its weapon before the controller freezes time.
enum class GameplayPhase {
  Body,   // only player and mainCamera are set
  World,  // every anchor is set
};

struct GameplayPartRegistration {
  GameplayPartRegistration(int order, std::string name, GameplayPart part,
                           GameplayPhase phase = GameplayPhase::World);
};

// Runs the parts of one phase in order (lowest first, then by name).
void BuildGameplayParts(GameplayAnchors& anchors, GameplayPhase phase = GameplayPhase::World);

}  // namespace gz::scenes
