#pragma once
#include "platform/engine/Engine.h"
#include "scenes/SceneParts.h"

namespace gz {
class PlayerWeapons;
}

namespace gz::scenes {

// The weapon rig of the gameplay scene, also used by tests and benchmarks that need the real
// weapon list without the rest of the scene.
//
// Slots of the rig's weapon list: 0 the empty hand, 1 … 7 the assault rifles, 8 … 13 shotguns
// 11 … 16, 14 … 17 the sniper rifles, 18 weapon 17, 19 the stun grenade, 20 the frag grenade
// (the last slot: every level carries it, and it is grenade kind 0).
inline constexpr int kStunGrenadeSlot = 19;
inline constexpr int kFragGrenadeSlot = 20;
inline constexpr int kWeaponListSize = 21;

// Builds the object tagged "gun" under the camera with its PlayerWeapons and the weapon list, and
// adds the weapon package's body, sights and camera pieces to the player and the camera.
PlayerWeapons& BuildWeaponRig(platform::engine::GameObject& camera, platform::engine::GameObject& player);

// The aiming cross on a level's HUD; while it is there the game holds the pointer (the system
// cursor hidden), so the move stick walks the body.
void BuildCrosshair(platform::engine::GameObject& hud);

// Loot boxes, pickups and the objective boxes of one interior variant (1 or 2), numbered on from
// the counters so names stay unique in the scene.
struct LootNumbers {
  int lootBox = 1;
  int pickUp = 1;
  int boxAnim = 1;
  int door = 1;
};
void BuildLoot(platform::engine::GameObject& interior, int variant, LootNumbers& numbers);

}  // namespace gz::scenes
