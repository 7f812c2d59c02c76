#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Fits a canvas to the screen: screens at least as wide as 16:9 match the height, narrower ones
// the width.
class SelfAdaption final : public engine::Component {
 public:
  static constexpr float kWideAspect = 1.7777778f;  // 16:9

  void Start() override;
};

}  // namespace gz
