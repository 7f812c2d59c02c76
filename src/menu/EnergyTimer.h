#pragma once
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// Refills energy to 40 an hour after the component started, and shows the balances and the
// time left in that hour.
class EnergyTimer final : public engine::Component {
 public:
  static constexpr int kFullEnergy = 40;
  static constexpr double kRefillSeconds = 60.0 * 60.0;

  engine::Ref<platform::ui::Text> cashCount;
  engine::Ref<platform::ui::Text> goldCount;
  engine::Ref<platform::ui::Text> energyCount;
  engine::Ref<platform::ui::Text> time;

  void Start() override;
  void Update() override;
};

}  // namespace gz
