#pragma once
#include "platform/engine/Engine.h"

namespace gz {

// The loot of one enemy, disabled until the enemy dies; its start-up is the drop. Kills run in a
// cycle of six shared by every enemy of the run, and each place in the cycle has its item and
// chance (levels 4 and 11 have their own column).
class ItemSpawner final : public platform::engine::Component {
 public:
  static constexpr int kCycle = 6;

  // The dead enemy's place in the cycle, for the whole run.
  static inline thread_local platform::engine::RunStatic<int> counterItem{0};

  // Children of the enemy, inactive until dropped.
  platform::engine::Ref<platform::engine::GameObject> bullet, health, cash, bottle, medikit, crate;
  int Rand = 0;
  int levelNumber = 0;

  void Start() override;
  // The item that place `count` of the cycle drops with `roll` on `level`, or null.
  [[nodiscard]] platform::engine::GameObject* Choose(int count, int level, int roll) const;
};

}  // namespace gz
