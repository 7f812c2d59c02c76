#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/GameHooks.h"

namespace gz::test {

// A tutorial that waits for whatever it is told to and records what the player package reports.
class TutorialSpy final : public platform::engine::Component, public platform::fps::Tutorial {
 public:
  std::vector<platform::fps::PlayerAction> awaited;
  std::vector<platform::fps::PlayerAction> reports;

  [[nodiscard]] bool Awaits(platform::fps::PlayerAction action) const override {
    for (auto a : awaited)
      if (a == action) return true;
    return false;
  }
  void Report(platform::fps::PlayerAction action) override { reports.push_back(action); }
  [[nodiscard]] bool Reported(platform::fps::PlayerAction action) const override {
    for (auto a : reports)
      if (a == action) return true;
    return false;
  }
  [[nodiscard]] int Count(platform::fps::PlayerAction action) const {
    int n = 0;
    for (auto a : reports) n += a == action ? 1 : 0;
    return n;
  }
};

}  // namespace gz::test
