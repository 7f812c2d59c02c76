#pragma once
#include <vector>

#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// The loading panel between the mission screen and the level: a hint, a banner for levels above
// 5, and 3 s of real time before the gameplay scene loads.
class LoadingController final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> guidanceText;  // at least 5, one per tutorial level

  void Start() override;
  engine::Routine Waiter();
};

}  // namespace gz
