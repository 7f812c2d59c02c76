#pragma once
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Offsets the sights controller applies to the camera and the weapon in hand; data only.
class CamAndWeapAnims final : public engine::Component {
 public:
  engine::Vector3 camPosAnim{0.0f};
  engine::Vector3 camAngleAnim{0.0f};
  engine::Vector3 weapPosAnim{0.0f};
  engine::Vector3 weapAngleAnim{0.0f};
};

}  // namespace gz
