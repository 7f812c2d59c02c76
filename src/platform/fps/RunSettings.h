#pragma once
#include "platform/engine/Engine.h"

namespace platform::fps {

// Switches of the whole run that scenarios and debug tools set: they hold for every scene loaded
// afterwards. An engine module, so each new run (each test) starts with both off.
struct RunSettings final : engine::EngineModule {
  bool noTarget = false;  // enemies do not notice the player
  bool god = false;       // the player takes no damage

  [[nodiscard]] static RunSettings& Current() { return engine::Engine::Current().GetModule<RunSettings>(); }
};

}  // namespace platform::fps
