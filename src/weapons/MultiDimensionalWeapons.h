#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Renderer.h"

namespace gz {

// Scene parts of one weapon model, as a plain record.
struct MultiDimensionalWeapons {
  platform::engine::Ref<platform::engine::GameObject> weaponObject;
  platform::engine::Ref<platform::engine::GameObject> weaponObject2;
  platform::engine::Ref<platform::engine::GameObject> weaponObjectBack;
  platform::engine::Ref<platform::media::Renderer> muzzleFlashRenderer;
  platform::engine::Ref<platform::engine::Transform> muzzleSmokePos;
  platform::engine::Ref<platform::engine::Transform> shellEjectPos;
};

}  // namespace gz
