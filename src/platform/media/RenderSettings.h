#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace platform::media {

// Scene-wide drawing settings: the sky material the camera clears to.
class RenderSettings {
 public:
  static inline thread_local engine::RunStatic<engine::Ref<Material>> skybox{};
};

}  // namespace platform::media
