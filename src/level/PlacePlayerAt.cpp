/*
 * Moves the player in one step, and looks it up by tag only when a start is given.
 */
#include "level/PlacePlayerAt.h"

#include "platform/engine/Transform.h"

namespace gz {

void PlacePlayerAt(const platform::engine::GameObject* start) {
  using platform::engine::GameObject;
  GameObject* player = start ? GameObject::FindWithTag("Player") : nullptr;
  if (!player) return;
  platform::engine::Vector3 at = start->transform().position();
  // A start at (3, 0, 8) and a player at height 1 give (3, 1, 8).
  at.y = player->transform().position().y;
  player->transform().SetPositionAndRotation(at, start->transform().rotation());
}

}  // namespace gz
