#pragma once
#include <string_view>

#include "platform/engine/Engine.h"

namespace gz::scenes {

enum class EnemyKind { Zombie, Soldier };

// Every enemy of the gameplay scene is built here, the level's own groups and the spawners'
// templates alike: a capsule body on layer 13 tagged "Flesh" with its AI, health and dissolve
// effects, and a head tagged "HitBox" that doubles damage. A soldier also carries its gun.
platform::engine::GameObject& BuildEnemy(EnemyKind kind, std::string_view name,
                                         platform::engine::Transform* parent,
                                         const platform::engine::Vector3& position);

}  // namespace gz::scenes
