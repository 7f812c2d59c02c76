#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Renderer.h"

namespace gz {

// The floating arrow that points the way: it turns smoothly towards its target (the object tagged
// "StartingPoint" until told otherwise) and is hidden while it has none.
class NavigatingArrow final : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::engine::Transform> targetToLookAt;
  platform::engine::Vector3 angularVelocity{0.0f};  // degrees a second per Euler angle
  float dampSpeed = 0.4f;                           // smooth time, seconds

  void Start() override;
  void LateUpdate() override;
  void SetTarget(platform::engine::Ref<platform::engine::Transform> target);

 private:
  void FindStartingPoint();
  void ShowMesh(bool value);
};

}  // namespace gz
