#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace gz::test {

// Records the physics callbacks its object receives as "enter Other", "stay Other", "exit Other",
// "collision Other"; `onEnter` runs inside OnTriggerEnter.
class PhysicsCallbackLog final : public platform::engine::Component {
 public:
  std::vector<std::string> calls;
  platform::physics::Collision lastCollision;
  std::function<void(platform::physics::Collider&)> onEnter;

  void OnTriggerEnter(platform::physics::Collider& other) override {
    calls.push_back("enter " + other.gameObject().name);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(platform::physics::Collider& other) override {
    calls.push_back("stay " + other.gameObject().name);
  }
  void OnTriggerExit(platform::physics::Collider& other) override {
    calls.push_back("exit " + other.gameObject().name);
  }
  void OnCollisionEnter(platform::physics::Collision& collision) override {
    calls.push_back("collision " + collision.gameObject->name);
    lastCollision = collision;
  }

  [[nodiscard]] int Count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  // The calls since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
};

}  // namespace gz::test
