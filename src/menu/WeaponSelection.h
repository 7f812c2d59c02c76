#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// The upgrade screen's model preview: shows the model of the weapon in "Rifle" and its name.
class WeaponSelection final : public engine::Component {
 public:
  engine::Ref<platform::ui::Text> text;
  std::vector<engine::Ref<engine::GameObject>> weapons;  // preview slots (WeaponCatalogue::PreviewSlot)

  void Start() override;
  void Update() override;
};

}  // namespace gz
