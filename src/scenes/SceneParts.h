#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/TouchControl.h"

namespace gz {
class MainMenuUI;
class WeaponController;
}  // namespace gz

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

// The objects every part of the menu scene hangs its own objects on; filled by the menu's main
// builder (every panel, controller and balance text of the home screen, shop and level screens
// exists already) before the parts run.
struct MenuAnchors {
  platform::engine::GameObject* canvas = nullptr;      // "UIMain", the 1280×720 reference canvas
  platform::engine::GameObject* mainCamera = nullptr;  // tag "MainCamera", with the menu's audio source
  MainMenuUI* menu = nullptr;                          // the home screen's controller
  WeaponController* shop = nullptr;                    // on shopPanel
  // Empty panels that the parts fill.
  platform::engine::GameObject* spinPanel = nullptr;       // the lucky wheel
  platform::engine::GameObject* LotteryPanel = nullptr;    // the reward strip
  platform::engine::GameObject* freeMoneyPanel = nullptr;  // the shop's free-rewards tab
  platform::engine::GameObject* packages = nullptr;        // the shop's chests tab
  platform::engine::GameObject* rewardedPanel = nullptr;   // the chest reward panel
  platform::engine::GameObject* energyPanel = nullptr;     // the energy offer
};

using MenuPart = std::function<void(MenuAnchors&)>;

struct MenuPartRegistration {
  MenuPartRegistration(int order, std::string name, MenuPart part);
};

// Runs the menu parts in order (lowest first, then by name).
void BuildMenuParts(MenuAnchors& anchors);

// What a finger on a HUD element does, for the player package's touch input (nothing without
// the element). A UI button on the same element is still tapped when the finger lifts over it.
void Touch(platform::engine::GameObject* g, platform::fps::TouchControl::Kind kind,
           std::string_view button = {});

}  // namespace gz::scenes
