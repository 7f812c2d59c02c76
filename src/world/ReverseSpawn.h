#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace gz {
namespace engine = platform::engine;

// Dissolves an enemy into view when it comes into play: the dissolve amount runs from 1 down,
// is set to exactly 0 the first time it reaches 0, and keeps falling below 0 after that.
class ReverseSpawn final : public engine::Component {
 public:
  float m_fDestruktionSpeed = 0.1f;  // dissolve units a second
  engine::Ref<platform::media::Material> m_Mat;
  float m_fTime = 1.0f;
  bool once = true;  // the clamp at 0 is still to come

  void Start() override;
  void Update() override;
};

}  // namespace gz
