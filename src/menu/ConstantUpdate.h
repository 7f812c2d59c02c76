#pragma once
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// Keeps the cash and gold texts of the home screen, level panel and shop pages in step with the
// store.
class ConstantUpdate final : public engine::Component {
 public:
  int goldCount = 0;
  int cashCount = 0;
  std::string goldString;
  std::string cashString;
  engine::Ref<platform::ui::Text> mainCash;
  engine::Ref<platform::ui::Text> levelCash;
  engine::Ref<platform::ui::Text> weaponBuyCash;
  engine::Ref<platform::ui::Text> weaponUpCash;
  engine::Ref<platform::ui::Text> mainGold;
  engine::Ref<platform::ui::Text> levelGold;
  engine::Ref<platform::ui::Text> weaponBuyGold;
  engine::Ref<platform::ui::Text> weaponUpGold;

  void Update() override;
};

}  // namespace gz
