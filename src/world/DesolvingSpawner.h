#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace gz {
namespace engine = platform::engine;

// Dissolves its object into view when it comes into play: the dissolve amount runs from 1 down
// to 0 and stays there.
class DesolvingSpawner final : public engine::Component {
 public:
  float m_fDestruktionSpeed = 0.1f;  // dissolve units a second
  engine::Ref<platform::media::Material> m_Mat;
  float m_fTime = 1.0f;

  void Start() override;
  void Update() override;
};

}  // namespace gz
