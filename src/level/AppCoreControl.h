#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

enum class AASetting { None = 0, x2 = 1, x4 = 2, x8 = 3 };

// Applies the application's frame, sync, queue, background and anti-aliasing settings when its
// object starts.
class AppCoreControl final : public engine::Component {
 public:
  int frameRateLimit = 90;
  bool enableVsync = false;
  int maxQueuedFrames = 2;
  bool pauseOnFocusLoss = false;
  AASetting antialiasing = AASetting::x4;

  void Start() override;
};

}  // namespace gz
