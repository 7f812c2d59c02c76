#include "story/TutorialController.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
namespace engine = platform::engine;
const bool bound = engine::Bind<TutorialController>("TutorialController").Static("autoDetected", [] {
  return &TutorialController::autoDetected;
});
}  // namespace
}  // namespace gz
