#pragma once
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace gz {
namespace engine = platform::engine;

// The dissolve effects drive this float of their material.
inline constexpr std::string_view kDissolveProperty = "_TimeOffs";

// The renderer's own material instance, made from what it drew with (or a fresh one), so the
// dissolve of one object never shows on another that shared its material, and the spawn and death
// effects of one enemy drive the same picture. Null without a renderer.
platform::media::Material* OwnMaterial(engine::Component& owner);

}  // namespace gz
