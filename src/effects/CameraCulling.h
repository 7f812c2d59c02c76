#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Gives a few layers of the camera their own culling distances, measured from the camera.
class CameraCulling final : public engine::Component {
 public:
  static constexpr int kLayers = 32;

  void Start() override;
};

}  // namespace gz
