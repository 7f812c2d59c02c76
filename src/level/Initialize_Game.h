#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Shows the menu's main user interface when the scene starts.
class Initialize_Game final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> UIMain;

  void Start() override;
};

}  // namespace gz
