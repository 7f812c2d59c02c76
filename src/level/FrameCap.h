#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Renders at a target pixel density instead of the screen's, and caps the frame rate.
class FrameCap final : public engine::Component {
 public:
  int frameRate = 60;
  float targetDPI = 160.0f;
  int newWidth = 0;   // result
  int newHeight = 0;  // result

  void Start() override;
};

}  // namespace gz
