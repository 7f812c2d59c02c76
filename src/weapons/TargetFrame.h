#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Holds the target frame rate at `rate`, whatever other code sets it to.
class TargetFrame final : public engine::Component {
 public:
  int rate = 60;

  void Start() override;
  void Update() override;
};

}  // namespace gz
