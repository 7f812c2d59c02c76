#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// What a blast does around it: damage to every enemy and to the player within the radius, less
// with distance. Shared by the explosive props and the mine.
void Blast(const engine::Vector3& center, float radius, float damage, engine::Transform* source);

}  // namespace platform::fps
