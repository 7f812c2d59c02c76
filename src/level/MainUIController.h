#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Decides where the menu scene opens: the mission screen after a restart or "next" (once), else
// the main page.
class MainUIController final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MissionPanel, Main1, Main2, MainS, bannerController, mainTuto, rateUsGlow;
  int levelNumber = 0;

  void Start() override;
};

}  // namespace gz
