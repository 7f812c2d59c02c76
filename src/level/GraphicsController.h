#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace gz {
namespace engine = platform::engine;

// Swaps the scene's materials for their optimised versions by copying every property over.
class GraphicsController final : public engine::Component {
 public:
  std::vector<engine::Ref<platform::media::Material>> originalMat;
  std::vector<engine::Ref<platform::media::Material>> optimizedMat;  // same length

  void Start() override;
};

}  // namespace gz
