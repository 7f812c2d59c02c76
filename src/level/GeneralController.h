#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Renders at a fraction of the screen resolution and caps the frame rate (a scene setting).
class GeneralController final : public engine::Component {
 public:
  float parameter = 1.0f;  // render scale
  int frameRate = 60;
  float width = 0.0f;   // result
  float height = 0.0f;  // result

  void Start() override;
};

}  // namespace gz
