#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/os/DateTime.h"
#include "platform/os/OsServices.h"

namespace gz::test {

// A fresh run for each test: in-memory store, seed 1, clock 2026-01-05 10:00:00 +00:00. Build only
// the objects the component under test needs, then step frames or seconds.
class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() { engine.os().clock.Set(platform::os::DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 0); }

  platform::engine::GameObject& Make(std::string_view name, platform::engine::GameObject* parent = nullptr) {
    return platform::engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  }
  void Frames(int n = 1) { engine.StepFrames(n); }
  void Seconds(float s) { engine.StepSeconds(s); }
  [[nodiscard]] bool Logged(std::string_view text) { return engine.log().Contains(text); }

  platform::engine::Engine engine;
};

}  // namespace gz::test
