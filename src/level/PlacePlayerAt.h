#pragma once
#include "platform/engine/GameObject.h"

namespace gz {

// A level's start: the one body tagged "Player" stands on the start point, facing the way the point
// faces, at its own height. Nothing without a start or a player.
void PlacePlayerAt(const platform::engine::GameObject* start);

}  // namespace gz
